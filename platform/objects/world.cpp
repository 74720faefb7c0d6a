/*
 * Drives the life of components: switching a node or component leads through Refresh, which runs
 * the create, enable and disable hooks and queues what starts running. StartComponents moves that
 * queue into the sorted update list, which the update passes then walk. Destruction is only marked
 * at first and carried out by DestroyMarked, which disables, then destroys, then frees. Hooks can
 * call back into this code at many points, so lists are walked by index, copied or swapped out,
 * and state is set before the hook that may look at it.
 */
#include "platform/objects/world.h"

#include "platform/core/guarded.h"
#include "platform/routines/routine.h"

#include <algorithm>
#include <span>

namespace Platform
{
namespace
{

/// Stable, like std::stable_sort, but without its buffer: the lists are nearly sorted, and this runs in most frames.
template <class List>
void SortByExecutionOrder(List&& components)
{
    const auto runsEarlier = [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    // An insertion sort: each component that runs before its left neighbour is rotated back to its
    // place. Orders 1, 3, 2 become 1, 2, 3 with one rotation. The upper bound lies behind equal
    // orders, which keeps the sort stable.
    for (auto next = components.begin(); next != components.end(); ++next)
    {
        if (next != components.begin() && runsEarlier(*next, *(next - 1)))
        {
            std::rotate(std::upper_bound(components.begin(), next, *next, runsEarlier), next, next + 1);
        }
    }
}

} // namespace

World& World::Get()
{
    // Never destroyed: components must not be torn down among the static destructors.
    static World& world = *new World();
    return world;
}

void World::RefreshActivity(Node& node)
{
    const bool active = node.activeSelf && !node.underConstruction && (!node.parent || node.parent->activeInHierarchy);
    if (active == node.activeInHierarchy)
    {
        return;
    }

    ++structureVersion;
    // Nested calls from hooks append behind this call's part of `affected` and cut it off again,
    // so each call owns the range from `begin` to `end`. Positions are kept as indices because
    // growth may move the memory.
    const std::size_t begin = affected.size();
    SpreadActivity(node, active);
    const std::size_t end = affected.size();
    SortByExecutionOrder(std::span(affected).subspan(begin));
    // Routines stop before any OnDisable of this switch runs.
    if (!active && AnyRoutineHasAHost())
    {
        if (stoppingHosts.size() == stoppingDepth)
        {
            stoppingHosts.emplace_back();
        }
        // A switch made while routines are being stopped comes back here one level deeper and
        // fills the next list, not this one.
        std::vector<const RoutineHost*>& hosts = stoppingHosts[stoppingDepth];
        hosts.assign(affected.begin() + static_cast<std::ptrdiff_t>(begin),
                     affected.begin() + static_cast<std::ptrdiff_t>(end));
        ++stoppingDepth;
        Guarded([&] { StopRoutinesOf(hosts); });
        --stoppingDepth;
    }
    for (std::size_t i = begin; i < end; ++i)
    {
        Refresh(*affected[i]);
    }
    affected.resize(begin);
}

void World::SpreadActivity(Node& node, bool active)
{
    node.activeInHierarchy = active;
    for (const auto& component : node.components)
    {
        affected.push_back(component.get());
    }
    for (const auto& child : node.children)
    {
        // A child that is switched off itself is inactive whatever its parent does, so its whole
        // subtree keeps its state and is skipped.
        if (child->activeSelf && !child->underConstruction)
        {
            SpreadActivity(*child, active);
        }
    }
}

void World::Refresh(Component& component)
{
    // Each hook may switch the node or the component, so the flags are read anew after it.
    const auto isAwake = [&] { return component.node->activeInHierarchy && !component.finished; };
    if (isAwake() && !component.created)
    {
        component.created = true;
        Guarded([&] { component.OnCreate(); });
    }

    const bool shouldRun = isAwake() && component.enabled;
    if (shouldRun == component.running)
    {
        return;
    }
    // Set before the hook, so that a nested Refresh of the same component compares with the new
    // state and does not run the hook twice.
    component.running = shouldRun;
    ++structureVersion;
    if (shouldRun)
    {
        toStart.emplace_back(&component);
        Guarded([&] { component.OnEnable(); });
        return;
    }

    if (component.updateSlot >= 0)
    {
        // The slot is emptied, not erased: an update pass may be walking the list, and the other
        // components' slots must stay right.
        updateList[static_cast<std::size_t>(std::exchange(component.updateSlot, -1))] = nullptr;
        updateListIsTidy = false;
    }
    Guarded([&] { component.OnDisable(); });
}

void World::StartComponents()
{
    // OnStart may enable further components, which land in `toStart` again; they are started in
    // another round of the same call.
    while (!toStart.empty())
    {
        starting.clear();
        std::swap(starting, toStart);
        std::erase(starting, nullptr);
        SortByExecutionOrder(starting);
        for (Component* component : starting)
        {
            // A component may have stopped since it was queued, or be queued twice after being
            // switched off and on. A slot of zero or more means it is in the list already.
            if (!component->running || component->updateSlot >= 0)
            {
                continue;
            }
            component->updateSlot = static_cast<int>(updateList.size());
            updateList.push_back(component);
            updateListIsTidy = false;
            // `started` survives disabling, so a component enabled again returns to the list
            // without a second OnStart.
            if (!std::exchange(component->started, true))
            {
                Guarded([&] { component->OnStart(); });
            }
        }
    }
    CompactUpdateList();
}

void World::CompactUpdateList()
{
    if (std::exchange(updateListIsTidy, true))
    {
        return;
    }
    std::erase(updateList, nullptr);
    SortByExecutionOrder(updateList);
    // Erasing and sorting move the entries, so every slot is numbered anew; Refresh relies on it
    // to empty the right one.
    for (std::size_t slot = 0; slot < updateList.size(); ++slot)
    {
        updateList[slot]->updateSlot = static_cast<int>(slot);
    }
}

void World::UpdateComponents()
{
    // Components enabled by a hook wait in `toStart`, so enabling does not lengthen the list
    // during the walk. One stopped by an earlier hook has left a null and is passed over.
    for (Component* component : updateList)
    {
        if (component)
        {
            Guarded([&] { component->OnUpdate(); });
        }
    }
}

void World::LateUpdateComponents()
{
    for (Component* component : updateList)
    {
        if (component)
        {
            Guarded([&] { component->OnLateUpdate(); });
        }
    }
}

template <class... Args>
void World::Broadcast(void (Component::*hook)(Args...), Args... args)
{
    std::vector<Component*> components = Scenes::FindComponents<Component>();
    SortByExecutionOrder(components);
    for (Component* component : components)
    {
        // Asked just before each call, as an earlier hook may have stopped this component.
        if (component->running)
        {
            Guarded([&] { (component->*hook)(args...); });
        }
    }
}

void World::BroadcastFocus(bool focused)
{
    Broadcast(&Component::OnApplicationFocus, focused);
}

void World::BroadcastPause(bool paused)
{
    Broadcast(&Component::OnApplicationPause, paused);
}

void World::BroadcastQuit()
{
    Broadcast(&Component::OnApplicationQuit);
}

void World::BroadcastLowMemory()
{
    Broadcast(&Component::OnLowMemory);
}

void World::MarkForUnload(Scene& scene, SceneOperation operation)
{
    scene.unloading = true;
    pendingUnloads.push_back({&scene, std::move(operation)});
}

void World::DestroyMarked()
{
    // A hook may call this function again. Only the outermost call uses the spare and kept lists,
    // since a nested one would overwrite what is still being walked.
    const bool outermost = !std::exchange(destroying, true);
    while (!markedComponents.empty() || !markedNodes.empty() || !pendingUnloads.empty())
    {
        // The marks are taken into the spare list, whose room the marks' list gets back.
        std::vector<Ref<Component>> components;
        if (outermost)
        {
            components.swap(spareComponents);
        }
        components.swap(markedComponents);
        for (const Ref<Component>& component : components)
        {
            // The reference is empty when the component has already gone, for instance when it was
            // marked twice.
            if (component)
            {
                Free(*component);
            }
        }
        components.clear();
        std::vector<Ref<Node>> nodes;
        if (outermost)
        {
            nodes.swap(spareNodes);
        }
        nodes.swap(markedNodes);
        for (const Ref<Node>& node : nodes)
        {
            if (node)
            {
                Free(*node, outermost);
            }
        }
        nodes.clear();
        if (outermost)
        {
            spareComponents.swap(components);
            spareNodes.swap(nodes);
        }
        for (const PendingUnload& unload : std::exchange(pendingUnloads, {}))
        {
            while (unload.scene && !unload.scene->roots.empty())
            {
                Free(*unload.scene->roots.front());
            }
            // The scene leaves the list before its operation completes, so whoever waits for the
            // unload no longer finds it there.
            std::erase_if(scenes, [&](const auto& scene) { return scene.get() == unload.scene.Get(); });
            Guarded([&] { unload.operation.Complete(); });
        }
    }
    if (outermost)
    {
        destroying = false;
    }
}

void World::Finish(Component& component)
{
    if (std::exchange(component.finished, true))
    {
        return;
    }
    // With `finished` set the component no longer counts as awake, so this disables it if it was
    // running: OnDisable comes before OnDestroy. One that was never created gets neither hook.
    Refresh(component);
    if (component.created)
    {
        Guarded([&] { component.OnDestroy(); });
    }
}

void World::Free(Component& component)
{
    Finish(component);
    auto& components = component.node->components;
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    // Ownership is taken out of the node first, so the component is no longer listed there when it
    // expires and is deleted at the end of the function.
    const std::unique_ptr<Component> freed = std::move(*place);
    components.erase(place);
    freed->Expire();
    ++structureVersion;
}

void World::Free(Node& node, bool withKeptLists)
{
    node.marked = true;
    // Switching the node off first stops the routines and disables the whole tree before any
    // OnDestroy.
    node.activeSelf = false;
    RefreshActivity(node);

    // The whole tree is still there during every OnDestroy. A hook may add to it, hence the repetition.
    std::vector<Component*> ownComponents;
    std::vector<Component*> ownCheck;
    std::vector<Component*>& components = withKeptLists ? freedComponents : ownComponents;
    std::vector<Component*>& check = withKeptLists ? freedCheck : ownCheck;
    check.clear();
    node.CollectInChildren(check, true);
    // Repeats until the tree holds the same components after a round as before it. Those already
    // finished return at once from Finish, so a repeat only reaches the newcomers.
    do
    {
        components.swap(check);
        for (Component* component : components)
        {
            // An earlier hook may have moved this component's node out of the tree, and then it
            // must live on.
            if (component->node->IsChildOf(node))
            {
                Finish(*component);
            }
        }
        check.clear();
        node.CollectInChildren(check, true);
    } while (components != check);

    Node* parent = node.parent;
    std::unique_ptr<Node> freed = node.Detach();
    for (Component* component : components)
    {
        component->Expire();
    }
    freed.reset();
    if (parent)
    {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void World::UnloadAllScenes()
{
    // The first scene holds the application's services, so it goes last.
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
    {
        MarkForUnload(**scene, {});
    }
    DestroyMarked();
}

void World::Reset()
{
    // Hooks run during the teardown may add scenes or kept nodes, so it goes on until both are
    // gone.
    while (!scenes.empty() || !kept.roots.empty())
    {
        UnloadAllScenes();
        while (!kept.roots.empty())
        {
            Free(*kept.roots.back());
        }
    }
    DestroyMarked();
    toStart.clear();
    CompactUpdateList();
    pendingLoads.clear();
    loadFirstScene = nullptr;
}

} // namespace Platform
