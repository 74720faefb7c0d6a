#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/template.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::Tools
{
/// A list of templates from the content, found by name or by the class of a component on their root.
class TemplatesContainer
{
public:
    using TemplatePtr = std::shared_ptr<Template>;

    /// Each gives null when there is no such template. Names are exact.
    TemplatePtr TryGetByName(const std::string& name) const;
    TemplatePtr TryGetByType(const TypeInfo& type) const;
    TemplatePtr TryGetByType(const std::string& typeName) const;

    bool accessByType = false;
    /// Put before a type name that has no dot.
    std::string defaultNamespace;
    std::vector<TemplatePtr> itemTemplateList;

protected:
    explicit TemplatesContainer(const std::type_info& itemClass) : itemClass(&itemClass) {}

private:
    std::string KeyOf(const Template& item) const;
    TemplatePtr Find(const std::string& key) const;

    const std::type_info* itemClass;
    mutable std::optional<std::map<std::string, TemplatePtr>> index;
};

/// A container whose templates each have a T on their root. Register it to use it as a component's field.
template <class T>
class TemplatesContainerTemplate : public TemplatesContainer
{
public:
    TemplatesContainerTemplate() : TemplatesContainer(typeid(T)) {}

    template <class Description>
    static void Describe(Description& type)
    {
        type.Field("accessByType", &TemplatesContainer::accessByType)
            .Field("defaultNamespace", &TemplatesContainer::defaultNamespace)
            .Field("itemTemplateList", &TemplatesContainer::itemTemplateList);
    }
};
} // namespace OrvelEngine::Tools
