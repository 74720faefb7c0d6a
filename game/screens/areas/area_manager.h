#pragma once

#include "engine/core/disposable.h"
#include "game/screens/areas/i_area_manager.h"
#include "platform/routines/routine.h"

namespace Game
{
class IPlayerGame;
}

namespace Game::MergeGames::MergeGame
{

/// Reads the areas from "merge_game/_areas.lua" and follows the player's level through them. Create it after the
/// player.
class AreaManager final : public IAreaManager, public IDisposable
{
public:
    static void Describe(Type<AreaManager>& type);
    static std::string GetResourceKey(const Area& area);

    AreaManager();
    ~AreaManager() override;

    const std::vector<Area>& Areas() const override { return areas; }
    const Area* CurrentArea() const override { return currentArea; }
    int CurrentAreaLevelsCount() const override { return currentArea ? currentArea->LevelsCount : 0; }
    AreaProgress TryGetCurrentAreaProgress() const override;
    AreaProgress TryGetCurrentAreaProgress(int level) const override;
    int GetAreaIndexByLevel(int level) const override;

    /// The area of `CurrentBackground`, which lags behind the current one until `ChangeBackground`. Null without one.
    const Area* BackgroundArea() const { return backgroundArea; }
    SpritePtr CurrentBackground() const override { return background; }
    SpritePtr TryGetCurrentBlurBackground() override;
    void ChangeBackground() override;
    IOrvelEvent<>& OnBackgroundChanged() override { return backgroundChanged; }
    void LoadBackground(int level) override;
    /// Loads the current area's background over several frames.
    void LoadBackground();

    void Dispose() override;

private:
    const Area* FindArea(int level) const;
    void OnLevelChanged(int level);
    Routine<> LoadBackgroundAsync(const Area* area);
    void CancelLoading();
    void ApplyBackground(const Area& area);
    void DestroyCurrentBackground();

    Ref<IPlayerGame> player;
    /// Never changes, so pointers into it stay good.
    const std::vector<Area> areas;
    const Area* currentArea = nullptr;
    const Area* backgroundArea = nullptr;
    /// Set while `loading` runs.
    const Area* loadingArea = nullptr;
    RoutineHandle loading;
    SpritePtr background;
    SpritePtr blurBackground;
    OrvelEvent<> backgroundChanged;
    bool areaChanged = false;
    bool disposed = false;
};

} // namespace Game::MergeGames::MergeGame
