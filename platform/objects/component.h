#pragma once

#include "platform/objects/node.h"
#include "platform/routines/routine.h"

namespace Platform
{

/// A piece of behaviour or data on a node, which owns it.
///
/// OnCreate and then OnEnable run as soon as the node is active in the hierarchy, after templates have set all
/// fields. OnStart runs before the first OnUpdate. OnDisable runs before OnDestroy, and OnDestroy only after OnCreate.
/// A constructor must not use the node.
class Component : public RoutineHost
{
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node; }
    /// Unique among nodes and components, and at least 1.
    int Id() const { return id; }
    const std::string& Name() const { return node->Name(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return running; }
    /// The routines started for a component stop when its node goes inactive in the hierarchy.
    bool IsActiveHost() const override { return node->ActiveInHierarchy(); }

    /// Removes this component, not its node, at the end of the frame.
    void Destroy();
    /// This component or its node is marked for destruction.
    bool IsDestroyed() const { return marked || node->IsDestroyed(); }

    template <class T>
    T* GetComponent() const
    {
        return node->GetComponent<T>();
    }

    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        return node->GetComponentInParent<T>(includeInactive);
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        return node->GetComponentInChildren<T>(includeInactive);
    }

    /// Components with a lower order are created, started and updated first.
    virtual int ExecutionOrder() const { return 0; }

    std::string ToString() const override;
    static void Describe(Type<Component>& type);

protected:
    /// The component has been put on its node, active or not; no field is set yet. The place to add components that
    /// this one cannot do without.
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // These reach every component between OnEnable and OnDisable.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // These reach every component of the node, created or not.
    /// The node, or one of its ancestors, has a new parent.
    virtual void OnParentChanged() {}
    /// A child of the node was added, removed, moved among its siblings, or switched on or off.
    virtual void OnChildrenChanged() {}
    /// The node's own position, rotation or scale was changed.
    virtual void OnLocalTransformChanged() {}

private:
    friend class Node;
    friend class TreeBuilder;
    friend class World;

    Node* node = nullptr;
    int id;
    int updateSlot = -1;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool marked = false;
    bool finished = false;
};

template <class T>
T* Node::GetComponent() const
{
    for (const auto& component : components)
    {
        if (auto* found = dynamic_cast<T*>(component.get()))
        {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Node::CollectComponents(std::vector<T*>& found) const
{
    for (const auto& component : components)
    {
        if (auto* match = dynamic_cast<T*>(component.get()))
        {
            found.push_back(match);
        }
    }
}

} // namespace Platform
