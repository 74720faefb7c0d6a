#pragma once

#include "engine/resources/recipient.h"

#include <set>

namespace OrvelEngine::ResourceSystem
{

/// The recipients that hold something, one reference each. Whatever it refuses, it logs as an error.
class RefCounter
{
public:
    bool AddReference(const Recipient& recipient);
    bool RemoveReference(const Recipient& recipient);
    bool HasReference(const Recipient& recipient) const;
    int Count() const { return static_cast<int>(recipients.size()); }

private:
    std::set<Recipient> recipients;
};

} // namespace OrvelEngine::ResourceSystem
