#pragma once

#include "platform/objects/template.h"

namespace Platform
{

/// Builds trees of nodes that stay asleep until every field in them is set. Only this folder uses it.
class TreeBuilder
{
public:
    /// The root of a new, sleeping tree: under `parent`, else in `scene`, else in the active scene.
    static Node& BeginTree(std::string name, Node* parent, Scene* scene = nullptr);
    /// Wakes a finished tree up.
    static void FinishTree(Node& root);

    /// A sleeping tree made from a template.
    static Node& Build(const Template& content, Node* parent, Scene* scene = nullptr);
    static Node& Clone(const Node& source, Node* parent);

private:
    class Instantiation;
    class Cloning;

    static Node& AddChild(std::string name, Node& parent);
    /// A component of exactly that type for a tree being built: one that another component's OnAttach added and that
    /// is not in `taken`, else a new one. Null when the type is no component.
    static Component* ProvideComponent(Node& node, const TypeInfo& type, const std::vector<Component*>& taken);
};

} // namespace Platform
