#pragma once

#include "platform/objects/node.h"
#include "platform/routines/completion.h"

namespace Platform
{

class Template;

/// A named set of root nodes that are loaded and unloaded together.
class Scene final : public virtual Object
{
public:
    Scene(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {}

    const std::string& Name() const { return name; }
    /// Where the scene was loaded from; empty for one made in code.
    const std::string& Path() const { return path; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    Node& Root(int index) const { return *roots.at(static_cast<std::size_t>(index)); }
    std::vector<Node*> Roots() const;

private:
    friend class Node;
    friend class Scenes;
    friend class World;

    std::string name;
    std::string path;
    std::vector<std::unique_ptr<Node>> roots;
    bool unloading = false;
};

/// A load or unload that ends on a later frame. It can be awaited.
class SceneOperation : public Completion<>
{
public:
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

enum class SceneLoadMode
{
    Additive,
    /// Unloads every other scene first.
    Single,
};

/// The loaded scenes, in the order in which they came.
class Scenes
{
public:
    static int Count();
    static Scene& At(int index);
    static Scene* Find(std::string_view name);

    static Scene& Create(std::string name);
    /// Where new root nodes go: the chosen scene, else the first, which is made when there is none.
    static Scene& Active();
    static void SetActive(Scene& scene);

    /// Makes a scene whose one root is built from `content`, and wakes it up.
    static Scene& Load(const Template& content, std::string name, std::string path = {});
    /// The same on the next frame.
    static SceneOperation LoadAsync(std::shared_ptr<const Template> content, std::string name, std::string path = {},
                                    SceneLoadMode mode = SceneLoadMode::Additive);
    /// Destroys the scene with its nodes at the end of the frame. Find no longer gives it.
    static SceneOperation UnloadAsync(Scene& scene);

    /// The scene that the application starts with, and that LoadFirst brings back.
    static void SetFirst(Callback<void()> load);
    /// On the next frame, unloads every scene and loads the first one.
    static SceneOperation LoadFirst();

    /// Makes `node` a root that no load or unload touches.
    static void KeepAcrossLoads(Node& node);
    /// The roots of all scenes, then those kept across loads.
    static std::vector<Node*> AllRoots();

    /// The components that are a T, in all scenes.
    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false)
    {
        std::vector<T*> found;
        for (const Node* root : AllRoots())
        {
            if (includeInactive || root->ActiveSelf())
            {
                root->CollectInChildren(found, includeInactive);
            }
        }
        return found;
    }

    /// The first active node at `path`. Its first name, and each later one, may lie at any depth below the one before.
    static Node* FindNode(std::string_view path);

    static void Describe(Type<Scenes>& type);
};

} // namespace Platform
