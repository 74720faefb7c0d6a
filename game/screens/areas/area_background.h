#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/screens/areas/i_area_manager.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/layout/fitters.h"

#include <optional>
#include <string>

namespace Game::MergeGames::MergeGame
{

/// Shows the current area's background behind a screen or, given a `gameEventBackId`, one of the running event's.
class AreaBackground final : public Component
{
public:
    static void Describe(Type<AreaBackground>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCurrentBackground();
    /// Null leaves the image black.
    void Show(const IAreaManager::SpritePtr& sprite);

    Ref<UI::OrvelImage> backImage;
    Ref<AspectFitter> arFitter;
    bool useBlur = false;
    Color backColor = Color::White();
    std::string gameEventBackId;

    Ref<IAreaManager> areaManager;
    std::optional<ResourceSystem::ResourceLoadTask> eventBackground;
};

} // namespace Game::MergeGames::MergeGame
