#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/base/component_init_order.h"
#include "platform/objects/component.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace OrvelEngine::UI
{

/// Declares the resources that a window or scene needs, as keys such as "UISprite:common". It is the recipient of all
/// that is loaded for them, and releases that when it is destroyed, even if it never woke.
class OrvelImageResLoader final : public Component,
                                  public ResourceSystem::ILoadingQueueBuilder,
                                  public IComponentInitOrder
{
public:
    static void Describe(Type<OrvelImageResLoader>& type);

    ~OrvelImageResLoader() override;

    /// Calls `action` on a node and then, depth first, on all below it.
    static void ChildWalker(Node& node, const std::function<void(Node&)>& action);
    /// Has the image, the sprite and the button of one node look their sprites up again.
    static void ApplyAll(Node& node);

    /// Ordered by resource type. Here a type's name must be spelt exactly.
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    InitOrderList Order() const override { return InitOrderList::ResourceLoader; }
    void OrderedInit() override {}

    /// Loads the keys that it does not hold yet.
    void LoadResources(bool forceLoad = false, bool showLog = true);
    /// The same over the next frames, one key after another, each decoded over frames. The loads run on whatever
    /// happens to the node; a key that arrives after an unload, or after the component has gone, is let go at once.
    void LoadResourcesAsync();
    void UnloadResources();

    /// The groups of the sprites below the node, and whatever else is needed.
    std::vector<std::string> usedGroups;
    std::vector<std::string> customGroups;

private:
    using Manager = ResourceSystem::IResManager<ResourceSystem::IResource>;

    static Routine<> LoadInTurn(Ref<OrvelImageResLoader> loader, std::vector<std::pair<Manager*, std::string>> keys,
                                ResourceSystem::Recipient recipient, int request);
    std::vector<std::string> AllKeys() const;
    void ForEachKey(const std::function<void(Manager&, const std::string&)>& action) const;

    /// Set once anything may be held. It outlasts the component's identity, which has expired in the destructor.
    ResourceSystem::Recipient recipient;
    /// Counts the asynchronous loads and the unloads, so that a load over frames which a later call has overtaken
    /// stops.
    int requests = 0;
    /// Whether the last of those calls was a load, which then wants the key that an overtaken load has in hand.
    bool wanted = false;
};

} // namespace OrvelEngine::UI
