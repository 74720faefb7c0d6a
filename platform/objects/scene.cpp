/*
 * Keeps the World's list of scenes and offers the calls that create, find, load and unload them.
 * Create and Load change the list at once, while LoadAsync and LoadFirst queue a callback in
 * pendingLoads and return an operation that completes after the callback has run. Searches by path
 * start from the roots of the scenes in the list, followed by the roots kept across loads.
 */
#include "platform/objects/scene.h"

#include "platform/objects/template.h"
#include "platform/objects/tree_builder.h"
#include "platform/objects/world.h"

namespace Platform
{
namespace
{

/// Walks the active nodes breadth first for the first name of `path`, then searches the rest below each match.
Node* FindBelow(std::vector<Node*> queue, std::string_view path)
{
    const std::size_t slash = path.find('/');
    // Goes by index because push_back below may move the queue's storage, which would invalidate
    // iterators. An inactive node is dropped before its children are queued, so nothing under it
    // can match.
    for (std::size_t next = 0; next < queue.size(); ++next)
    {
        Node* node = queue[next];
        if (!node->ActiveInHierarchy())
        {
            continue;
        }
        if (node->Name() == path.substr(0, slash))
        {
            // For "Menu/Close", a node called Menu starts a new search for "Close" among its
            // children. If that finds nothing, the walk goes on, so a later Menu can still match.
            if (Node* found = slash == path.npos ? node : FindBelow(node->Children(), path.substr(slash + 1)))
            {
                return found;
            }
        }
        for (int i = 0; i < node->ChildCount(); ++i)
        {
            queue.push_back(&node->Child(i));
        }
    }
    return nullptr;
}

SceneOperation LoadOnNextFrame(SceneLoadMode mode, Callback<void()> load)
{
    SceneOperation operation;
    World::Get().pendingLoads.emplace_back([mode, load, operation] {
        // The old scenes stay until the queued load runs. They are unloaded before load() so that
        // the new scene is not swept away with them.
        if (mode == SceneLoadMode::Single)
        {
            World::Get().UnloadAllScenes();
        }
        load();
        operation.Complete();
    });
    return operation;
}

} // namespace

std::vector<Node*> Scene::Roots() const
{
    std::vector<Node*> list;
    for (const auto& root : roots)
    {
        list.push_back(root.get());
    }
    return list;
}

int Scenes::Count()
{
    return static_cast<int>(World::Get().scenes.size());
}

Scene& Scenes::At(int index)
{
    return *World::Get().scenes.at(static_cast<std::size_t>(index));
}

Scene* Scenes::Find(std::string_view name)
{
    for (const auto& scene : World::Get().scenes)
    {
        if (scene->name == name && !scene->unloading)
        {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& Scenes::Create(std::string name)
{
    return *World::Get().scenes.emplace_back(std::make_unique<Scene>(std::move(name), ""));
}

Scene& Scenes::Active()
{
    if (Scene* chosen = World::Get().activeScene)
    {
        return *chosen;
    }
    // The scene made here is not stored in activeScene; later calls reach it as the first in the
    // list.
    return Count() > 0 ? At(0) : Create("main");
}

void Scenes::SetActive(Scene& scene)
{
    World::Get().activeScene = &scene;
}

Scene& Scenes::Load(const Template& content, std::string name, std::string path)
{
    Scene& scene = Create(std::move(name));
    scene.path = std::move(path);
    TreeBuilder::FinishTree(TreeBuilder::Build(content, nullptr, &scene));
    return scene;
}

SceneOperation Scenes::LoadAsync(std::shared_ptr<const Template> content, std::string name, std::string path,
                                 SceneLoadMode mode)
{
    // The lambda holds its own share of the template and its own copies of the strings, so they
    // outlive the caller until the load runs.
    return LoadOnNextFrame(mode, [content, name, path] { Load(*content, name, path); });
}

SceneOperation Scenes::UnloadAsync(Scene& scene)
{
    SceneOperation operation;
    World::Get().MarkForUnload(scene, operation);
    return operation;
}

void Scenes::SetFirst(Callback<void()> load)
{
    World::Get().loadFirstScene = std::move(load);
}

SceneOperation Scenes::LoadFirst()
{
    return LoadOnNextFrame(SceneLoadMode::Single, World::Get().loadFirstScene);
}

void Scenes::KeepAcrossLoads(Node& node)
{
    node.SetParent(nullptr);
    Node::Insert(node.Detach(), nullptr, World::Get().kept);
}

std::vector<Node*> Scenes::AllRoots()
{
    std::vector<Node*> roots;
    const auto addRootsOf = [&roots](const Scene& scene) {
        for (const auto& root : scene.roots)
        {
            roots.push_back(root.get());
        }
    };
    for (const auto& scene : World::Get().scenes)
    {
        addRootsOf(*scene);
    }
    addRootsOf(World::Get().kept);
    return roots;
}

Node* Scenes::FindNode(std::string_view path)
{
    return FindBelow(AllRoots(), path);
}

} // namespace Platform
