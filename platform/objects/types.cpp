/*
 * Describes the scene, node, component, template, time, lifecycle and signal types to the type
 * registry, so that scripts and templates can reach their members by name. Each Describe function
 * lists what is exposed, and RegisterObjectTypes registers the types. The helpers at the top stand
 * in for the C++ templates that look up components: a script's class is known only at run time, so
 * they fetch plain Component lists and filter them by TypeInfo.
 */
#include "platform/objects/types.h"

#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Platform
{
namespace
{

/// Scripts name a component's class by its type or by its name.
const TypeInfo& ClassOf(const Value& typeOrName)
{
    const std::string* name = typeOrName.IfText();
    // Text is looked up by name in the registry; any other value must hold a TypeInfo object.
    // Whatever fits neither way ends in the error below, so callers always get a valid type.
    const TypeInfo* type = name ? TypeRegistry::Find(*name) : CastObject<TypeInfo>(typeOrName.IfObject());
    if (!type)
    {
        throw ScriptError("Unknown class '" + typeOrName.ToString() + "'");
    }
    return *type;
}

std::vector<Component*> OfClass(std::vector<Component*> components, const Value& typeOrName)
{
    const TypeInfo& type = ClassOf(typeOrName);
    // Filtering keeps the remaining components in order, which is what lets FirstOf pick the
    // earliest match.
    std::erase_if(components, [&type](Component* component) { return !type.IsInstance(component); });
    return components;
}

Component* FirstOf(const std::vector<Component*>& components)
{
    return components.empty() ? nullptr : components.front();
}

Component* ComponentOn(Node& node, const Value& type)
{
    return FirstOf(OfClass(node.GetComponents<Component>(), type));
}

Component* ComponentAbove(Node& node, const Value& type)
{
    Component* found = ComponentOn(node, type);
    // Starts with the node itself and climbs one parent at a time, so the nearest match wins. Past
    // the topmost node the result is null.
    return found || !node.Parent() ? found : ComponentAbove(*node.Parent(), type);
}

std::vector<Component*> ComponentsBelow(Node& node, const Value& type, bool includeInactive)
{
    return OfClass(node.GetComponentsInChildren<Component>(includeInactive), type);
}

Component* AddComponentOfClass(Node& node, const Value& type)
{
    // Always makes a new component, unlike TreeBuilder::ProvideComponent, which may hand back one
    // that is already on the node.
    auto* component = dynamic_cast<Component*>(ClassOf(type).CreateComponent().release());
    if (!component)
    {
        throw ScriptError("'" + type.ToString() + "' is not a component class");
    }
    node.Attach(std::unique_ptr<Component>(component));
    return component;
}

} // namespace

void Describe(Type<Scene>& type)
{
    // All three are given a getter and no setter, so a script can read them but not assign them.
    type.Property("Name", &Scene::Name).Property("Path", &Scene::Path).Property("Roots", &Scene::Roots);
}

void Node::Describe(Type<Node>& type)
{
    // Entries with a second function can be assigned; those with a getter alone are read-only.
    // Activity and parent are therefore changed through the methods SetActive and SetParent. The
    // component methods bind the helpers above, which take the class as a value.
    type.StaticMethod("Create", &Node::Create)
        .Property("Id", &Node::Id)
        .Property("Name", &Node::Name, &Node::SetName)
        .Property("Tag", &Node::Tag, &Node::SetTag)
        .Property("Layer", &Node::Layer, &Node::SetLayer)
        .Property("Path", &Node::Path)
        .Property("Scene", &Node::GetScene)
        .Property("ActiveSelf", &Node::ActiveSelf)
        .Property("ActiveInHierarchy", &Node::ActiveInHierarchy)
        .Property("IsDestroyed", &Node::IsDestroyed)
        .Property("Parent", &Node::Parent)
        .Property("ChildCount", &Node::ChildCount)
        .Property("Children", &Node::Children)
        .Property("SiblingIndex", &Node::SiblingIndex, &Node::SetSiblingIndex)
        .Property("LocalPosition", &Node::LocalPosition, &Node::SetLocalPosition)
        .Property("LocalScale", &Node::LocalScale, &Node::SetLocalScale)
        .Property("LocalRotation", &Node::LocalRotation, &Node::SetLocalRotation)
        .Property("Position", &Node::Position, &Node::SetPosition)
        .Property("Rotation", &Node::Rotation, &Node::SetRotation)
        .Method("SetActive", &Node::SetActive)
        .Method("SetParent", &Node::SetParent, {true})
        .Method("SetAsFirstSibling", &Node::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Node::SetAsLastSibling)
        .Method("Child", &Node::Child)
        .Method("IsChildOf", &Node::IsChildOf)
        .Method("Find", &Node::Find)
        .Method("FindDescendant", &Node::FindDescendant)
        .Method("TransformPoint", &Node::TransformPoint)
        .Method("InverseTransformPoint", &Node::InverseTransformPoint)
        .Method("Clone", &Node::Clone)
        .Method("Destroy", &Node::Destroy)
        .Method("AddComponent", &AddComponentOfClass)
        .Method("GetComponent", &ComponentOn)
        .Method("GetComponentInParent", &ComponentAbove)
        .Method("GetComponentsInChildren", &ComponentsBelow, {false})
        .Method("GetComponentInChildren",
                [](Node& node, const Value& wanted, bool includeInactive) {
                    // Gathers every match below the node and keeps the first, or null when there
                    // is none.
                    return FirstOf(ComponentsBelow(node, wanted, includeInactive));
                },
                {false});
}

void Component::Describe(Type<Component>& type)
{
    // The same accessors appear twice. As a field, "enabled" is among the members that TreeBuilder
    // copies when it clones a component; the property offers the same switch under the capitalised
    // name.
    type.Field("enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("Enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("Id", &Component::Id)
        .Property("Name", &Component::Name)
        .Property("Node", &Component::GetNode)
        .Property("IsActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("Destroy", &Component::Destroy)
        .Method("GetComponent",
                [](Component& self, const Value& wanted) { return ComponentOn(self.GetNode(), wanted); });
}

void Template::Describe(Type<Template>& type)
{
    type.Property("Name", &Template::Name)
        .Method("Instantiate", &Template::Instantiate)
        .ConvertedBy([](const Value& source) -> Value {
            // While a template is being instantiated, the scope is that build, whose FindTemplate
            // accepts a name or a node written in place. Outside any scope there is nothing to
            // resolve a name against, so the result is empty.
            if (NameScope* scope = NameScope::Current())
            {
                return scope->FindTemplate(source);
            }
            return {};
        });
}

void Scenes::Describe(Type<Scenes>& type)
{
    type.StaticProperty("Active", &Scenes::Active)
        .StaticMethod("Find", &Scenes::Find)
        .StaticMethod("FindNode", &Scenes::FindNode)
        .StaticMethod("FindComponents",
                      [](const Value& wanted, bool includeInactive) {
                          // Collects the components of all scenes and the kept nodes before
                          // filtering by class, so the cost grows with all of them and not just
                          // with the matches.
                          return OfClass(FindComponents<Component>(includeInactive), wanted);
                      },
                      {false});
}

void Time::Describe(Type<Time>& type)
{
    // TimeScale is the one entry here with a setter; the clock values and the frame count can only
    // be read.
    type.StaticProperty("DeltaTime", &Time::DeltaTime)
        .StaticProperty("UnscaledDeltaTime", &Time::UnscaledDeltaTime)
        .StaticProperty("Now", &Time::Now)
        .StaticProperty("UnscaledNow", &Time::UnscaledNow)
        .StaticProperty("FrameCount", &Time::FrameCount)
        .StaticProperty("TimeScale", &Time::TimeScale, &Time::SetTimeScale);
}

void Lifecycle::Describe(Type<Lifecycle>& type)
{
    type.StaticProperty("IsFocused", &Lifecycle::IsFocused)
        .StaticProperty("IsPaused", &Lifecycle::IsPaused)
        .StaticProperty("IsQuitRequested", &Lifecycle::IsQuitRequested)
        .StaticMethod("RequestQuit", &Lifecycle::RequestQuit, {0});
}

void SignalHandle::Describe(Type<SignalHandle>& type)
{
    type.Property("IsEmpty", [](SignalHandle& self) { return self.signal->IsEmpty(); })
        .Method("AddListener",
                [](SignalHandle& self, const Value& function) { self.signal->Add(self.makeListener(function)); })
        .Method("RemoveListener",
                [](SignalHandle& self, const Value& function, bool skipCheck) {
                    // The listener is made anew from the function, so it is not the object that
                    // AddListener stored. Removal depends on two listeners made from the same
                    // function being recognised as equal.
                    self.signal->Remove(self.makeListener(function), skipCheck);
                },
                {false})
        .Method("RemoveAllListeners", [](SignalHandle& self) { self.signal->RemoveAllListeners(); });
}

void RegisterObjectTypes()
{
    // Has to run before templates are built or scripts look these classes up, because
    // TypeRegistry::Find and TypeRegistry::Of rely on the registered types.
    RegisterType<Node>();
    RegisterType<Component>();
    RegisterType<Template>();
    RegisterType<Scene>();
    RegisterType<Scenes>();
    RegisterType<Time>();
    RegisterType<Lifecycle>();
    RegisterType<SignalHandle>();
}

} // namespace Platform
