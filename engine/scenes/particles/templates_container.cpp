/*
 * Finds templates through an index that the first lookup builds from itemTemplateList. The flag
 * accessByType decides both the keys and which kind of question gets an answer; the other kind
 * gives null. The index is not rebuilt, so the list and the flag must be set before the first
 * lookup.
 */
#include "engine/scenes/particles/templates_container.h"

#include "engine/core/logger.h"
#include "platform/text/maps.h"
#include "platform/types/type_info.h"

namespace OrvelEngine::Tools
{
namespace
{
const ConsoleLogger Logger("TemplatesContainer");
}

TemplatesContainer::TemplatePtr TemplatesContainer::TryGetByName(const std::string& name) const
{
    return accessByType ? nullptr : Find(name);
}

TemplatesContainer::TemplatePtr TemplatesContainer::TryGetByType(const TypeInfo& type) const
{
    return accessByType ? Find(type.FullName()) : nullptr;
}

TemplatesContainer::TemplatePtr TemplatesContainer::TryGetByType(const std::string& typeName) const
{
    // With the default namespace "Game", "Spark" is looked up as "Game.Spark", while "Fx.Spark" is
    // taken as it stands.
    const bool isFull = defaultNamespace.empty() || Strings::Contains(typeName, ".");
    const TypeInfo* type = TypeRegistry::Find(isFull ? typeName : defaultNamespace + "." + typeName);
    if (!type)
    {
        Logger.ErrorFormat("Type '{0}' not found", typeName);
        return nullptr;
    }
    return TryGetByType(*type);
}

std::string TemplatesContainer::KeyOf(const Template& item) const
{
    if (accessByType)
    {
        for (const TypeInfo* type : item.RootComponentTypes())
        {
            if (type->DerivesFrom(TypeRegistry::Get(*itemClass)))
            {
                // The key is the component's own class, not the base class asked for. Without a
                // matching component the root's name serves instead.
                return type->FullName();
            }
        }
    }
    return item.RootName();
}

TemplatesContainer::TemplatePtr TemplatesContainer::Find(const std::string& key) const
{
    if (!index)
    {
        index.emplace();
        for (std::size_t i = 0; i < itemTemplateList.size(); ++i)
        {
            const TemplatePtr& item = itemTemplateList[i];
            // A null entry is logged and skipped. Of two templates with the same key the earlier
            // one stays, since emplace does not overwrite.
            if (!item)
            {
                Logger.ErrorFormat("itemTemplateList[{0}] has null reference!", i);
            }
            else if (!index->emplace(KeyOf(*item), item).second)
            {
                Logger.ErrorFormat("duplicate key '{0}!'", KeyOf(*item));
            }
        }
    }
    const TemplatePtr* found = FindValue(*index, key);
    return found ? *found : nullptr;
}
} // namespace OrvelEngine::Tools
