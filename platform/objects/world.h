#pragma once

#include "platform/objects/scene.h"

#include <deque>
#include <vector>

namespace Platform
{

/// The bookkeeping behind nodes, components and scenes: who is awake, who updates, and who is due to go.
/// Only this folder uses it.
class World
{
public:
    static World& Get();

    int NextId() { return ++lastId; }

    /// Brings the inherited active flags of a tree up to date, then creates, enables or disables its components.
    void RefreshActivity(Node& node);
    /// Creates and enables a component, or disables it, as its flags and its node's ask.
    void Refresh(Component& component);

    void StartComponents();
    void UpdateComponents();
    void LateUpdateComponents();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void BroadcastLowMemory();

    void MarkForDestruction(Node& node) { markedNodes.emplace_back(&node); }
    void MarkForDestruction(Component& component) { markedComponents.emplace_back(&component); }
    void MarkForUnload(Scene& scene, SceneOperation operation);
    /// Destroys and frees all that is marked, and all that gets marked meanwhile.
    void DestroyMarked();
    /// Marks every scene, but not what is kept across loads, and destroys it.
    void UnloadAllScenes();
    void Reset();

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene kept{"kept", ""};
    Ref<Scene> activeScene;
    Callback<void()> loadFirstScene;
    /// Loads asked for during this frame; they run when the next begins.
    std::vector<Callback<void()>> pendingLoads;

    std::uint64_t motionVersion = 1;
    std::uint64_t structureVersion = 1;
    std::uint64_t lastTransformVersion = 0;

private:
    struct PendingUnload
    {
        Ref<Scene> scene;
        SceneOperation operation;
    };

    void SpreadActivity(Node& node, bool active);
    void CompactUpdateList();
    void Finish(Component& component);
    /// With `withKeptLists`, only for the outermost destruction, it gathers the components into kept lists.
    void Free(Node& node, bool withKeptLists = false);
    void Free(Component& component);

    template <class... Args>
    void Broadcast(void (Component::*hook)(Args...), Args... args);

    int lastId = 0;
    std::vector<Ref<Component>> toStart;
    // These two are members only to keep their memory. The first is a stack, as a hook may switch further nodes.
    std::vector<Component*> affected;
    std::vector<Ref<Component>> starting;
    /// The hosts whose routines a hidden node stops, one list per depth of nested switches, kept for their memory. A
    /// deque, so that a deeper list never moves one still being read.
    std::deque<std::vector<const RoutineHost*>> stoppingHosts;
    std::size_t stoppingDepth = 0;
    /// The started, running components by execution order. One that stops leaves a null until the next frame.
    std::vector<Component*> updateList;
    bool updateListIsTidy = true;
    std::vector<Ref<Node>> markedNodes;
    std::vector<Ref<Component>> markedComponents;
    std::vector<PendingUnload> pendingUnloads;
    // Kept for their memory, as `affected` is, by the outermost destruction; a nested one uses lists of its own.
    std::vector<Ref<Node>> spareNodes;
    std::vector<Ref<Component>> spareComponents;
    std::vector<Component*> freedComponents;
    std::vector<Component*> freedCheck;
    bool destroying = false;
};

} // namespace Platform
