/*
 * Runs the registered handlers on each node at and below the given roots, a parent before its
 * children. Handlers are added first, one per component type, and scanning leaves their list
 * unchanged.
 */
#include "engine/resources/res_scanner.h"

#include "platform/text/format.h"

#include <algorithm>
#include <stdexcept>

namespace OrvelEngine::ResourceSystem
{

void ResScanner::ScanChilds(std::span<const Component* const> rootObjects) const
{
    for (const Component* root : rootObjects)
    {
        // A null root is noticed only at its turn, when the roots before it have already been
        // visited.
        if (!root)
        {
            throw std::invalid_argument("rootObjects holds a null component");
        }
        Scan(root->GetNode());
    }
}

void ResScanner::AddHandler(const std::type_info& kind, Visitor visit)
{
    if (std::ranges::find(handlers, std::type_index(kind), &Handler::kind) != handlers.end())
    {
        throw std::logic_error(Format("Handler for type \"{0}\" exist", FullClassName(kind)));
    }
    handlers.push_back({kind, std::move(visit)});
}

void ResScanner::Scan(const Node& node) const
{
    for (const Handler& handler : handlers)
    {
        handler.visit(node);
    }
    for (const Node* child : node.Children())
    {
        Scan(*child);
    }
}

} // namespace OrvelEngine::ResourceSystem
