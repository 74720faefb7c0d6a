#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/base/component_init_order.h"
#include "platform/objects/component.h"

#include <string>
#include <vector>

namespace OrvelEngine
{
/// On a scene's root: holds the sprites, videos and sounds named after the scene for as long as the scene lives, and
/// passes on what the components below it want loaded.
class SceneResLoader final : public Component, public ResourceSystem::ILoadingQueueBuilder, public IComponentInitOrder
{
public:
    static void Describe(Type<SceneResLoader>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    InitOrderList Order() const override { return InitOrderList::ResourceLoader; }
    void OrderedInit() override { ApplySprites(); }

    /// Loads at once, and applies the sprites.
    void LoadResources(bool forceLoad = false, bool log = true);
    void UnloadResources(bool forceUnload = false, bool log = true);

    bool ShowLog() const { return showLog; }
    void SetShowLog(bool value) { showLog = value; }

protected:
    void OnDestroy() override { UnloadResources(); }

private:
    /// The sprites, and whichever of videos and sounds the scene has.
    std::vector<ResourceSystem::ResourceType> Kinds() const;
    void ApplySprites();

    std::string groupName;
    bool showLog = true;
};
} // namespace OrvelEngine
