#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace OrvelEngine
{

/// Names a localised text: its key and, optionally, the group it is in.
class ILocaleKey : public virtual Object
{
public:
    static void Describe(Type<ILocaleKey>& type);

    virtual const std::string& Key() const = 0;

    /// Asking a key that has no group is logged as an error, and gives the empty text.
    virtual const std::string& Group() const = 0;
    virtual bool HasGroup() const = 0;
};

/// An empty key or group is logged and leaves the object with neither.
class LocaleKey final : public ILocaleKey
{
public:
    static void Describe(Type<LocaleKey>& type);

    explicit LocaleKey(std::string key);
    LocaleKey(std::string key, std::string group);

    const std::string& Key() const override { return key; }
    const std::string& Group() const override;
    bool HasGroup() const override { return !group.empty(); }

    /// "group:key".
    std::string ToString() const override;

private:
    std::string key;
    std::string group;
};

} // namespace OrvelEngine
