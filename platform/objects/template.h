#pragma once

#include "platform/objects/node.h"
#include "platform/types/value.h"

#include <functional>

namespace Platform
{

/// A tree of nodes as data, from which any number of live trees can be made. Its JSON form is
///
///     { "name": "Window", "active": true, "tag": "", "layer": 0, "position": [0, 0], "rotation": 0, "scale": 1,
///       "components": [ { "class": "Image", "color": "#ffffff" } ], "children": [ ... ] }
///
/// where every key may be left out, and a child without a layer has its parent's. A component's other keys are the
/// fields, or settable properties, of its description:
/// - a Ref to a node or component is a node's name or path. "." is the component's own node and ".." its parent.
///   Any other first name is the nearest node so called: below the own node, then below each of its ancestors;
/// - a std::shared_ptr<Template> is a node written in place, or the name of another template;
/// - an enumeration is its enumerator's name, a vector or rectangle a list of numbers, a colour "#rrggbb[aa]", and a
///   described struct an object of its fields.
class Template final : public virtual Object
{
public:
    /// Gives the template that a field names, or null.
    using Finder = std::function<std::shared_ptr<Template>(const std::string& name)>;

    /// Logs an error and gives null when `json` is not a JSON object.
    static std::shared_ptr<Template> Parse(std::string name, std::string_view json, Finder finder = {});

    Template(std::string name, std::shared_ptr<Table> root, Finder finder = {});

    const std::string& Name() const { return name; }

    /// What an instance's root is called.
    std::string RootName() const;
    /// The classes of the root's components, as far as they are known.
    std::vector<const TypeInfo*> RootComponentTypes() const;

    /// Builds the tree as the last child of `parent`, or as a root of the active scene, and wakes it up. An unknown
    /// class or field, or a value that does not fit, is logged with the template and node, and skipped.
    Node& Instantiate(Node* parent = nullptr) const;
    /// The same, but the root is left switched off, so nothing is created yet.
    Node& InstantiateInactive(Node* parent = nullptr) const;

    std::string ToString() const override { return name; }
    static void Describe(Type<Template>& type);

private:
    friend class TreeBuilder;

    std::string name;
    std::shared_ptr<Table> root;
    Finder finder;
};

} // namespace Platform
