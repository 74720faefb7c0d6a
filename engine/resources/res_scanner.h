#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/objects/node.h"

#include <functional>
#include <span>
#include <typeindex>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Walks trees of nodes and hands over the components of the kinds asked for, to find out which resources they use.
///
///     ResScanner().AddTypeHandler<Image>([&](Image& image) { Collect(image); }).ScanChilds(roots);
class ResScanner
{
public:
    /// Throws std::logic_error for a kind that has a handler.
    template <class T>
    ResScanner& AddTypeHandler(std::function<void(T&)> action)
    {
        AddHandler(typeid(T), [action = std::move(action)](const Node& node) {
            if (T* component = node.GetComponent<T>())
            {
                action(*component);
            }
        });
        return *this;
    }

    /// Visits each root's node and then its children, depth first, active or not. At each node the handlers run in
    /// the order they were added.
    void ScanChilds(std::span<const Component* const> rootObjects) const;

private:
    using Visitor = std::function<void(const Node&)>;

    struct Handler
    {
        std::type_index kind;
        Visitor visit;
    };

    void AddHandler(const std::type_info& kind, Visitor visit);
    void Scan(const Node& node) const;

    std::vector<Handler> handlers;
};

} // namespace OrvelEngine::ResourceSystem
