#pragma once

#include "engine/core/events.h"
#include "engine/resources/graphics/loaded_sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::MergeGames::MergeGame
{

/// A run of consecutive levels, with its own background and characters.
struct Area
{
    int Index = 0;
    /// Names the area's sprites and its caption.
    std::string Id;
    int LevelsCount = 0;
    std::vector<std::string> Characters;

    static void Describe(Type<Area>& type);
};

/// How far a level is into its area.
struct AreaProgress
{
    /// False past the last area, all of whose levels then count as completed.
    bool inArea = false;
    int levelsCompleted = 0;
};

/// The areas of the main game, the one that the player's level lies in, and its background.
class IAreaManager : public virtual Object
{
public:
    using SpritePtr = std::shared_ptr<ResourceSystem::LoadedSprite>;

    static void Describe(Type<IAreaManager>& type);

    virtual const std::vector<Area>& Areas() const = 0;
    /// Null when there are no areas.
    virtual const Area* CurrentArea() const = 0;
    virtual int CurrentAreaLevelsCount() const = 0;

    /// For the player's level.
    virtual AreaProgress TryGetCurrentAreaProgress() const = 0;
    virtual AreaProgress TryGetCurrentAreaProgress(int level) const = 0;
    virtual int GetAreaIndexByLevel(int level) const = 0;

    virtual SpritePtr CurrentBackground() const = 0;
    /// Loaded on first request; null when it cannot be.
    virtual SpritePtr TryGetCurrentBlurBackground() = 0;
    /// Starts loading the background, if the current area has changed since the last load.
    virtual void ChangeBackground() = 0;
    virtual IOrvelEvent<>& OnBackgroundChanged() = 0;
    /// Shows the background of that level's area at once.
    virtual void LoadBackground(int level) = 0;
};

} // namespace Game::MergeGames::MergeGame
