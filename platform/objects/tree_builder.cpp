/*
 * Builds node trees from templates or from live trees while the root is flagged as under
 * construction, and wakes them when they are complete. Both kinds of build make two passes: the
 * first creates the nodes and components, the second sets component fields, so a field can refer
 * to an object that comes later in the tree. BeginTree inserts and flags the root, and FinishTree
 * has to follow to clear the flag and refresh activity. Clone does this itself, whereas callers of
 * Build must do it.
 */
#include "platform/objects/tree_builder.h"

#include "platform/core/console.h"
#include "platform/core/guarded.h"
#include "platform/objects/world.h"
#include "platform/text/format.h"
#include "platform/types/member.h"

#include <algorithm>
#include <unordered_map>

namespace Platform
{

/// One build from a template: first all nodes and components, then their fields, which may name any of them.
class TreeBuilder::Instantiation final : NameScope
{
public:
    Instantiation(const Template& content, Node& root) : content(content), root(root) {}

    void Run()
    {
        // Fills pending along the way. Setting fields at once would fail for a reference to a
        // sibling that has not been built yet.
        BuildNode(root, *content.root);
        for (const auto& [component, fields] : pending)
        {
            SetFields(*component, *fields);
        }
    }

private:
    static std::vector<std::shared_ptr<Table>> TablesAt(const Table& data, const char* key)
    {
        const Value list = data.Get(key);
        return list.IsNull() ? std::vector<std::shared_ptr<Table>>() : list.Get<std::vector<std::shared_ptr<Table>>>();
    }

    void BuildNode(Node& node, const Table& data)
    {
        // Each key is checked on its own, so a bad value costs that key alone. The keys come
        // before the children because AddChild copies the parent's layer: with layer 5 here, a
        // child without a layer gets 5.
        for (const auto& [key, value] : data.Entries())
        {
            Checked(node, [&] { SetNodeKey(node, key.ToString(), value); });
        }

        Checked(node, [&] {
            std::vector<Component*> taken;
            for (const auto& fields : TablesAt(data, "components"))
            {
                Checked(node, [&] { AddComponent(node, fields, taken); });
            }
            for (const auto& child : TablesAt(data, "children"))
            {
                // The empty name stays unless the child's data has a "name" key.
                BuildNode(AddChild("", node), *child);
            }
        });
    }

    static void SetNodeKey(Node& node, const std::string& key, const Value& value)
    {
        if (key == "name")
        {
            node.SetName(value.Get<std::string>());
        }
        else if (key == "active")
        {
            // Written straight to the field, as the tree is still asleep; FinishTree works out the
            // resulting activity for the whole tree.
            node.activeSelf = value.Get<bool>();
        }
        else if (key == "tag")
        {
            node.SetTag(value.Get<std::string>());
        }
        else if (key == "layer")
        {
            node.SetLayer(value.Get<int>());
        }
        else if (key == "position")
        {
            node.SetLocalPosition(value.Get<Vector3>());
        }
        else if (key == "rotation")
        {
            // A single number turns the node about the z axis: 90 becomes (0, 0, 90).
            node.SetLocalEuler(value.IsNumber() ? Vector3(0, 0, value.Get<float>()) : value.Get<Vector3>());
        }
        else if (key == "scale")
        {
            node.SetLocalScale(ReadScale(value));
        }
        else if (key != "components" && key != "children")
        {
            // The two excluded keys are handled by BuildNode. The error is caught by Checked,
            // which logs it and lets the next key proceed.
            throw ScriptError("unknown key '" + key + "'");
        }
    }

    static Vector3 ReadScale(const Value& value)
    {
        if (value.IsNumber())
        {
            return Vector3::Uniform(value.Get<float>());
        }
        const auto factors = value.Get<std::vector<float>>();
        // [2, 3] gives (2, 3, 1). With fewer than two factors at() throws, and the node keeps the
        // scale it had.
        return {factors.at(0), factors.at(1), factors.size() > 2 ? factors[2] : 1};
    }

    void AddComponent(Node& node, const std::shared_ptr<Table>& fields, std::vector<Component*>& taken)
    {
        const std::string className = fields->Get("class").ToString();
        const TypeInfo* type = TypeRegistry::Find(className);
        Component* component = type ? ProvideComponent(node, *type, taken) : nullptr;
        if (!component)
        {
            throw ScriptError("unknown component class '" + className + "'");
        }
        // Marks the component as used, so that a second entry of the same class gets a component
        // of its own instead of overwriting this one's fields.
        taken.push_back(component);
        pending.emplace_back(component, fields);
    }

    /// In the order of the description, so that the outcome does not depend on the order of keys in the data.
    void SetFields(Component& component, const Table& fields)
    {
        // Names in the fields are resolved relative to this node, so it must be set before any
        // Member::Set call, which may come back through FindObject.
        current = &component.GetNode();
        const TypeInfo& type = TypeRegistry::Of(component);
        // In the order in which the type declares its fields, each entry's place looked up once.
        const std::vector<Table::Entry> entries = fields.Entries();
        std::vector<std::pair<std::ptrdiff_t, std::size_t>> order;
        order.reserve(entries.size());
        for (std::size_t index = 0; index < entries.size(); ++index)
        {
            const std::string& name = *entries[index].first.IfText();
            // Pairs the field's place in the type with its index in the data. A name that is not
            // among the fields gets the place one past the last. With fields color, size and data
            // size, class, color, the pairs are (1,0), (2,1), (0,2), which sort to color, size,
            // class. Equal places keep the order of the data.
            order.emplace_back(std::ranges::find(type.Fields(), name, &Member::name) - type.Fields().begin(), index);
        }
        std::ranges::sort(order);

        for (const auto& [place, index] : order)
        {
            const auto& [key, value] = entries[index];
            const std::string name = key.ToString();
            if (name == "class")
            {
                continue;
            }
            Checked(*current, [&] {
                const Member* member = type.FindMember(name);
                if (!member)
                {
                    throw ScriptError(Format("unknown field '{0}' of {1}", name, type.Name()));
                }
                member->Set(&component, value);
            });
        }
    }

    template <class F>
    void Checked(const Node& node, F&& step)
    {
        try
        {
            step();
        }
        catch (const std::exception& error)
        {
            Console::Error(Format("Template '{0}', node '{1}': {2}", content.name, node.Path(), error.what()));
        }
    }

    Object* FindObject(const std::string& name, Test test) override
    {
        Node* node = current ? FindNode(name) : nullptr;
        // A reference to a node type accepts the node itself. For a component type the test fails
        // on the node, and the first component on it that passes is taken.
        if (!node || test(node))
        {
            return node;
        }
        const auto found = std::ranges::find_if(node->components, test, &std::unique_ptr<Component>::get);
        return found != node->components.end() ? found->get() : nullptr;
    }

    Node* FindNode(std::string_view path) const
    {
        // Without a slash this is the path's length instead of npos, so that substr(slash) below
        // gives an empty rest rather than throwing. For "Bar/Fill" the first name is "Bar" and the
        // rest is "/Fill".
        const std::size_t slash = std::min(path.find('/'), path.size());
        const std::string_view first = path.substr(0, slash);
        if (first == "." || first == "..")
        {
            return current->Find(path);
        }

        // Climbs from the current node up to and including the root of this build, so a name never
        // resolves to a node outside the tree. In each scope a descendant wins over the scope
        // itself, and if the rest of the path is not found there, the next ancestor is tried.
        for (Node* scope = current; scope != root.Parent(); scope = scope->Parent())
        {
            Node* start = scope->FindDescendant(first);
            if (!start && scope->Name() == first)
            {
                start = scope;
            }
            if (Node* found = start ? start->Find(path.substr(slash)) : nullptr)
            {
                return found;
            }
        }
        return nullptr;
    }

    Value FindTemplate(const Value& nameOrTable) override
    {
        if (const std::string* name = nameOrTable.IfText())
        {
            return content.finder ? content.finder(*name) : nullptr;
        }
        const auto table = nameOrTable.GetOr<std::shared_ptr<Table>>(nullptr);
        // A node written in place becomes a template that shares this one's table data and finder.
        // It also takes this template's name, which then appears in its error messages.
        return table ? std::make_shared<Template>(content.name, table, content.finder) : nullptr;
    }

    const Template& content;
    Node& root;
    /// The node whose fields are being set.
    Node* current = nullptr;
    std::vector<std::pair<Component*, std::shared_ptr<Table>>> pending;
};

/// One copy of a live tree.
class TreeBuilder::Cloning
{
public:
    explicit Cloning(Node& root) : root(root) {}

    void Run(const Node& source)
    {
        // The map of copies must be complete before any field is copied, or a reference to a later
        // node would still point into the source tree.
        CopyNode(source, root);
        for (const auto& [original, copy] : components)
        {
            Guarded([&] { CopyFields(*original, *copy); });
        }
    }

private:
    void CopyNode(const Node& source, Node& copy)
    {
        copies[&source] = &copy;
        copy.tag = source.tag;
        copy.layer = source.layer;
        copy.activeSelf = source.activeSelf;
        copy.SetLocalPosition(source.position);
        copy.SetLocalEuler(source.euler);
        copy.SetLocalScale(source.scale);

        std::vector<Component*> taken;
        for (const auto& original : source.components)
        {
            // May return a component that an earlier one added when it was attached, which keeps
            // the clone from ending up with two.
            if (Component* component = ProvideComponent(copy, TypeRegistry::Of(*original), taken))
            {
                taken.push_back(component);
                copies[original.get()] = component;
                components.emplace_back(original.get(), component);
            }
            else
            {
                Console::Error(Format("Cannot clone {0}: its class is not registered", original->ToString()));
            }
        }
        for (Node* child : source.Children())
        {
            // When the clone is placed inside its own source, its root is already among the
            // children visited here. Without the first test the copy would start copying itself.
            if (child != &root && !child->marked)
            {
                CopyNode(*child, AddChild(child->name, copy));
            }
        }
    }

    void CopyFields(Object& source, Object& copy)
    {
        for (const Member* field : TypeRegistry::Of(source).Fields())
        {
            if (field->setter.thunk)
            {
                field->Set(&copy, Remap(field->Get(&source)));
            }
        }
    }

    // A reference into the source tree becomes its counterpart in the clone, while one to an
    // object outside stays as it is. If a window's field points to its own label, the clone's
    // field points to the cloned label. Callables are replaced by an empty value, and tables are
    // rebuilt so that the clone does not share them.
    Value Remap(const Value& value)
    {
        Object* object = value.IfObject();
        if (const auto copy = copies.find(object); copy != copies.end())
        {
            return copy->second;
        }
        if (dynamic_cast<Callable*>(object))
        {
            return {};
        }
        if (const auto* table = dynamic_cast<ValueTable*>(object))
        {
            const auto remapped = std::make_shared<ValueTable>();
            for (const auto& [key, item] : table->Entries())
            {
                remapped->Set(key, Remap(item));
            }
            return remapped;
        }
        // A struct was copied when it was read, so it can be mended in place.
        if (auto* box = dynamic_cast<Box*>(object); box && !box->IsShared())
        {
            CopyFields(*box, *box);
        }
        return value;
    }

    Node& root;
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> components;
};

Node& TreeBuilder::BeginTree(std::string name, Node* parent, Scene* scene)
{
    // A parent decides the scene, even when another scene is passed in.
    Scene& home = parent ? parent->GetScene() : scene ? *scene : Scenes::Active();
    Node& root = Node::Insert(std::unique_ptr<Node>(new Node(std::move(name))), parent, home);
    root.layer = parent ? parent->layer : 0;
    root.underConstruction = true;
    return root;
}

void TreeBuilder::FinishTree(Node& root)
{
    // The flag has to be cleared before the refresh, which is what wakes the tree. The parent is
    // told last, once for the whole tree.
    root.underConstruction = false;
    World::Get().RefreshActivity(root);
    if (root.parent)
    {
        root.parent->Notify(&Component::OnChildrenChanged);
    }
}

Node& TreeBuilder::Build(const Template& content, Node* parent, Scene* scene)
{
    Node& root = BeginTree(content.name, parent, scene);
    Instantiation(content, root).Run();
    return root;
}

Node& TreeBuilder::Clone(const Node& source, Node* parent)
{
    Node& root = BeginTree(source.name, parent);
    Cloning(root).Run(source);
    FinishTree(root);
    return root;
}

Node& TreeBuilder::AddChild(std::string name, Node& parent)
{
    Node& child = BeginTree(std::move(name), &parent);
    // The flag on the root stands for the whole tree. FinishTree clears it there and nowhere else,
    // so a child that kept its own would not be released.
    child.underConstruction = false;
    return child;
}

Component* TreeBuilder::ProvideComponent(Node& node, const TypeInfo& type, const std::vector<Component*>& taken)
{
    for (const auto& existing : node.components)
    {
        const Component& candidate = *existing;
        // Compares the exact dynamic type, so a component of a derived class is not taken for its
        // base.
        if (typeid(candidate) == type.Id() && std::ranges::find(taken, &candidate) == taken.end())
        {
            return existing.get();
        }
    }
    auto* component = dynamic_cast<Component*>(type.CreateComponent().release());
    if (component)
    {
        node.Attach(std::unique_ptr<Component>(component));
    }
    return component;
}

} // namespace Platform
