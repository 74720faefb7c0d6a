/*
 * Keeps the tree of nodes: who owns whom, in what order, and where each node is in the world. A
 * parent's list, or the scene's roots, owns the nodes; a move takes a node out with Detach and
 * puts it back with Insert, and components hear of it once the tree is whole again. World
 * transforms are worked out when read: a change only marks the subtree stale, and LocalToWorld
 * rebuilds what is asked for. Counters in the World rise along the way, so others can tell cheaply
 * that something changed.
 */
#include "platform/objects/node.h"

#include "platform/core/guarded.h"
#include "platform/objects/tree_builder.h"
#include "platform/objects/world.h"

#include <algorithm>
#include <stdexcept>

namespace Platform
{

Node::Node(std::string name) : id(World::Get().NextId()), name(std::move(name)) {}

Node::~Node()
{
    Expire();
    // Each is out of its list before it is destroyed, so a destructor that looks around finds nothing half gone.
    while (!children.empty())
    {
        const auto child = std::move(children.back());
        children.pop_back();
    }
    while (!components.empty())
    {
        const auto component = std::move(components.back());
        components.pop_back();
    }
}

Node& Node::Create(std::string name, Node* parent)
{
    Node& node = TreeBuilder::BeginTree(std::move(name), parent);
    TreeBuilder::FinishTree(node);
    return node;
}

Node& Node::Clone(Node* newParent) const
{
    return TreeBuilder::Clone(*this, newParent);
}

void Node::Destroy()
{
    if (!std::exchange(marked, true))
    {
        World::Get().MarkForDestruction(*this);
    }
}

bool Node::IsDestroyed() const
{
    // Asks up the tree, so marking the top node is enough to count all below it as destroyed.
    return marked || (parent && parent->IsDestroyed());
}

void Node::SetLayer(int value)
{
    if (std::exchange(layer, value) != value)
    {
        ++World::Get().motionVersion;
    }
}

std::string Node::Path() const
{
    return parent ? parent->Path() + "/" + name : name;
}

Scene& Node::GetScene() const
{
    return parent ? parent->GetScene() : *scene;
}

void Node::SetActive(bool value)
{
    if (std::exchange(activeSelf, value) == value)
    {
        return;
    }
    World::Get().RefreshActivity(*this);
    if (parent)
    {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Node::SetParent(Node* newParent, bool keepWorldTransform)
{
    if (newParent == parent)
    {
        return;
    }
    // IsChildOf is also true for the node itself, so this stops it from becoming its own parent
    // too.
    if (newParent && newParent->IsChildOf(*this))
    {
        throw std::invalid_argument("Cannot put node '" + name + "' below itself");
    }

    // Read while the old ancestors still count; after Detach they no longer do.
    const Vector3 worldPosition = Position();
    const Vector3 worldScale = WorldScale();
    const float worldRotation = Rotation();
    Node* oldParent = parent;
    Scene& home = GetScene();
    Insert(Detach(), newParent, home);

    if (keepWorldTransform)
    {
        const Vector3 outer = parent ? parent->WorldScale() : Vector3::One();
        // A world scale of 6 below a parent of 2 becomes 3. Below a parent of 0 there is nothing
        // to divide by, so the world value is stored as it is.
        const auto divide = [](float value, float divisor) { return divisor != 0 ? value / divisor : value; };
        SetLocalScale({divide(worldScale.x, outer.x), divide(worldScale.y, outer.y), divide(worldScale.z, outer.z)});
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    NotifyParentChanged();
    World::Get().RefreshActivity(*this);
    for (Node* changed : {oldParent, newParent})
    {
        if (changed)
        {
            changed->Notify(&Component::OnChildrenChanged);
        }
    }
}

std::vector<Node*> Node::Children() const
{
    std::vector<Node*> list;
    list.reserve(children.size());
    for (const auto& child : children)
    {
        list.push_back(child.get());
    }
    return list;
}

bool Node::IsChildOf(const Node& ancestor) const
{
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

int Node::SiblingIndex() const
{
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to)
    {
        return;
    }
    // Of a, b, c, d, moving a to 2 gives b, c, a, d, and moving d to 1 gives a, d, b, c: the
    // others keep their order.
    if (from < to)
    {
        std::rotate(from, from + 1, to + 1);
    }
    else
    {
        std::rotate(to, from, from + 1);
    }
    ++World::Get().structureVersion;
    if (parent)
    {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Node::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// Takes the path one name at a time: "Panel/../Title" goes down to Panel, back up, then to Title.
// An empty name stays put, so an empty path gives this node. A missing child, or ".." on a root,
// gives null.
Node* Node::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    Node* next = nullptr;
    if (first.empty() || first == ".")
    {
        next = const_cast<Node*>(this);
    }
    else if (first == "..")
    {
        next = parent;
    }
    else if (const auto child = std::ranges::find(children, first, &Node::name); child != children.end())
    {
        next = child->get();
    }
    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

Node* Node::FindDescendant(std::string_view descendantName) const
{
    std::vector<const Node*> queue{this};
    // Goes level by level, testing names as they are queued, which is what finds the nearest
    // match. An index survives the growth of the queue, where an iterator might not.
    for (std::size_t next = 0; next < queue.size(); ++next)
    {
        for (const auto& child : queue[next]->children)
        {
            if (child->name == descendantName)
            {
                return child.get();
            }
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Node::SetLocalPosition(Vector3 value)
{
    if (std::exchange(position, value) != value)
    {
        TransformChanged();
    }
}

void Node::SetLocalScale(Vector3 value)
{
    if (std::exchange(scale, value) != value)
    {
        TransformChanged();
    }
}

void Node::SetLocalEuler(Vector3 degrees)
{
    if (std::exchange(euler, degrees) != degrees)
    {
        TransformChanged();
    }
}

void Node::SetPosition(Vector3 value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

float Node::Rotation() const
{
    // Adds up the z angles alone: 30 below a parent turned by 45 is 75. Turns about x and y do not
    // count.
    return euler.z + (parent ? parent->Rotation() : 0);
}

void Node::SetRotation(float degrees)
{
    SetLocalRotation(degrees - (parent ? parent->Rotation() : 0));
}

Vector3 Node::WorldScale() const
{
    return parent ? parent->WorldScale() * scale : scale;
}

const Affine& Node::LocalToWorld() const
{
    // Reading a node brings its ancestors up to date first, so a fresh node never has a stale
    // ancestor. InvalidateWorldTransform relies on this when it stops early.
    if (worldIsStale)
    {
        const Affine local = Affine::Compose(position, euler, scale);
        world = parent ? parent->LocalToWorld() * local : local;
        worldVersion = ++World::Get().lastTransformVersion;
        worldIsStale = false;
    }
    return world;
}

std::uint64_t Node::TransformVersion() const
{
    // The version only moves on when the matrix is rebuilt, so a stale node has to be brought up
    // to date first.
    LocalToWorld();
    return worldVersion;
}

std::uint64_t Node::MotionVersion()
{
    return World::Get().motionVersion;
}

std::uint64_t Node::StructureVersion()
{
    return World::Get().structureVersion;
}

void Node::Attach(std::unique_ptr<Component> component)
{
    Component& added = *components.emplace_back(std::move(component));
    added.node = this;
    ++World::Get().structureVersion;
    // Runs after node is set, because the hook may add more components through it. The reference
    // stays good when the list grows, as the component itself lives on the heap.
    added.OnAttach();
    World::Get().Refresh(added);
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const
{
    return parent ? parent->children : scene->roots;
}

std::unique_ptr<Node> Node::Detach()
{
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    // Has to come before parent is cleared, since GetScene finds the scene through the ancestors.
    scene = &GetScene();
    parent = nullptr;
    ++World::Get().structureVersion;
    return self;
}

Node& Node::Insert(std::unique_ptr<Node> node, Node* parent, Scene& scene)
{
    // Exactly one of parent and scene is set, and both before Siblings is called, which picks the
    // list by them.
    node->parent = parent;
    node->scene = parent ? nullptr : &scene;
    node->InvalidateWorldTransform();
    ++World::Get().structureVersion;
    auto& siblings = node->Siblings();
    return *siblings.emplace_back(std::move(node));
}

void Node::Notify(void (Component::*hook)())
{
    // By index: a hook may add a component.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (!components[i]->finished)
        {
            Guarded([&] { (components[i].get()->*hook)(); });
        }
    }
}

void Node::NotifyParentChanged()
{
    Notify(&Component::OnParentChanged);
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        children[i]->NotifyParentChanged();
    }
}

void Node::TransformChanged()
{
    // Done even for an inactive node, and before the hooks, so that a component asking for
    // Position gets the new one.
    InvalidateWorldTransform();
    if (activeInHierarchy)
    {
        ++World::Get().motionVersion;
    }
    Notify(&Component::OnLocalTransformChanged);
}

void Node::InvalidateWorldTransform()
{
    // Below a stale node everything is stale already.
    if (std::exchange(worldIsStale, true))
    {
        return;
    }
    for (const auto& child : children)
    {
        child->InvalidateWorldTransform();
    }
}

} // namespace Platform
