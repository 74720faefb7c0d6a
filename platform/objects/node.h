#pragma once

#include "platform/core/object.h"
#include "platform/math/affine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{

class Component;
class Scene;

/// A named place in a scene's tree, with a transform and components. Its parent or its scene owns it; everything else
/// keeps a Ref. The pointers that lookups return are good until the end of the frame.
class Node final : public virtual Object
{
public:
    /// A new, active, empty node: the last child of `parent`, or a root of the active scene.
    static Node& Create(std::string name, Node* parent = nullptr);
    ~Node() override;

    /// A live copy of this node and all below it, as the last child of `parent` or as a root. Described fields are
    /// copied, references into the copied tree follow it, and listeners stay behind.
    Node& Clone(Node* parent = nullptr) const;

    /// Marks the node and all below it. They are disabled, destroyed and freed at the end of the frame.
    void Destroy();
    bool IsDestroyed() const;

    /// Unique among nodes and components, and at least 1.
    int Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// 0 to 31; cameras choose what they draw by it.
    int Layer() const { return layer; }
    void SetLayer(int value);
    /// The names from the root down to this node, joined by "/".
    std::string Path() const;
    Scene& GetScene() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Node* Parent() const { return parent; }
    /// Makes this the last child of `newParent`, or a root of its scene. Throws when that would make a cycle.
    void SetParent(Node* newParent, bool keepWorldTransform = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node& Child(int index) const { return *children.at(static_cast<std::size_t>(index)); }
    /// A copy of the list, so the tree may change while it is walked.
    std::vector<Node*> Children() const;
    /// Also true for the node itself.
    bool IsChildOf(const Node& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The node at a path of child names joined by "/", active or not; "." and ".." work as for files.
    Node* Find(std::string_view path) const;
    /// The node of that name that is the fewest levels below this one.
    Node* FindDescendant(std::string_view descendantName) const;

    Vector3 LocalPosition() const { return position; }
    void SetLocalPosition(Vector3 value);
    Vector3 LocalScale() const { return scale; }
    void SetLocalScale(Vector3 value);
    /// Degrees about z, counter-clockwise.
    float LocalRotation() const { return euler.z; }
    void SetLocalRotation(float degrees) { SetLocalEuler({euler.x, euler.y, degrees}); }
    Vector3 LocalEuler() const { return euler; }
    void SetLocalEuler(Vector3 degrees);

    Vector3 Position() const { return LocalToWorld().origin; }
    void SetPosition(Vector3 value);
    float Rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales from the root down.
    Vector3 WorldScale() const;
    const Affine& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply3(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply3(world); }

    /// Changes whenever LocalToWorld may have, so that geometry can be cached against it.
    std::uint64_t TransformVersion() const;
    /// Rises whenever a node that is active in the hierarchy moves or changes its layer.
    static std::uint64_t MotionVersion();
    /// Rises whenever nodes are switched on or off, reordered, reparented or freed, or components come or go.
    static std::uint64_t StructureVersion();

    /// Adds a component, which is created and enabled at once when the node is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component));
        return *component;
    }

    template <class T>
    T& GetOrAddComponent()
    {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    void Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// The first component that is a T, which may be an interface.
    template <class T>
    T* GetComponent() const;

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }

    /// Searches this node and then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Node* node = this; node; node = node->parent)
        {
            if (T* found = includeInactive || node->activeInHierarchy ? node->GetComponent<T>() : nullptr)
            {
                return found;
            }
        }
        return nullptr;
    }

    /// Searches this node, active or not, and then depth first the children that are switched on.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = GetComponent<T>();
        for (std::size_t i = 0; !found && i < children.size(); ++i)
        {
            if (includeInactive || children[i]->activeSelf)
            {
                found = children[i]->GetComponentInChildren<T>(includeInactive);
            }
        }
        return found;
    }

    /// Every match, in the order in which GetComponentInChildren searches.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    std::string ToString() const override { return name; }
    static void Describe(Type<Node>& type);

private:
    friend class World;
    friend class TreeBuilder;
    friend class Scenes;

    explicit Node(std::string name);

    template <class T>
    void CollectComponents(std::vector<T*>& found) const;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        CollectComponents(found);
        for (const auto& child : children)
        {
            if (includeInactive || child->activeSelf)
            {
                child->CollectInChildren(found, includeInactive);
            }
        }
    }

    std::vector<std::unique_ptr<Node>>& Siblings() const;
    std::unique_ptr<Node> Detach();
    /// Puts `node` last under `parent`, or among the roots of `scene`. Nothing is notified or activated.
    static Node& Insert(std::unique_ptr<Node> node, Node* parent, Scene& scene);
    void Notify(void (Component::*hook)());
    void NotifyParentChanged();
    void TransformChanged();
    void InvalidateWorldTransform();

    int id;
    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool marked = false;
    /// Keeps a tree that is still being built from waking up.
    bool underConstruction = false;

    Node* parent = nullptr;
    /// Only set on a root.
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();
    mutable Affine world;
    mutable std::uint64_t worldVersion = 0;
    mutable bool worldIsStale = true;
};

} // namespace Platform

// The component lookups are defined there, where Component is complete.
#include "platform/objects/component.h"
