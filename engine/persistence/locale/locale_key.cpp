/*
 * Checks keys and groups as they are stored, and uses an empty group to mean that the key has
 * none.
 */
#include "engine/persistence/locale/locale_key.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <utility>

namespace OrvelEngine
{

void ILocaleKey::Describe(Type<ILocaleKey>& type)
{
    type.Property("Key", &ILocaleKey::Key)
        .Property("Group", &ILocaleKey::Group)
        .Property("HasGroup", &ILocaleKey::HasGroup);
}

void LocaleKey::Describe(Type<LocaleKey>& type)
{
    type.Base<ILocaleKey>().Constructor<std::string>().Constructor<std::string, std::string>();
}

LocaleKey::LocaleKey(std::string key) : key(std::move(key))
{
    // The parameter has been moved from by now, so the test must read the member.
    if (this->key.empty())
    {
        EngineLog.Error("LocaleKey: key must be a non empty string!");
    }
}

LocaleKey::LocaleKey(std::string key, std::string group)
{
    // Both are tested before either is stored, so a bad group never leaves a key that seems to
    // have no group.
    if (key.empty() || group.empty())
    {
        EngineLog.Error("LocaleKey: key and group must be a non empty string!");
        return;
    }
    this->key = std::move(key);
    this->group = std::move(group);
}

const std::string& LocaleKey::Group() const
{
    if (!HasGroup())
    {
        EngineLog.Error("LocaleKey: Attempt to get group from key without group!");
    }
    return group;
}

std::string LocaleKey::ToString() const
{
    // Reads the field, since Group() would log an error for a key without a group; such a key
    // gives ":TITLE".
    return group + ":" + key;
}

} // namespace OrvelEngine
