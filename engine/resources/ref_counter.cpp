/*
 * Keeps a set of recipients whose size is the reference count, so a recipient counts once however
 * often it is added. Each method turns away an empty recipient first, and a refusal logs an error
 * and leaves the set as it was.
 */
#include "engine/resources/ref_counter.h"

#include "platform/core/console.h"
#include "platform/text/format.h"

#include <limits>

namespace OrvelEngine::ResourceSystem
{

namespace
{

constexpr int MaxCount = std::numeric_limits<int>::max() - 1;

bool CheckRecipient(const Recipient& recipient)
{
    if (!recipient)
    {
        Console::Error("The recipient is null.");
    }
    return static_cast<bool>(recipient);
}

} // namespace

bool RefCounter::AddReference(const Recipient& recipient)
{
    if (!CheckRecipient(recipient))
    {
        return false;
    }
    // The set would ignore a duplicate by itself; looking first allows the error and the false
    // result.
    if (recipients.contains(recipient))
    {
        Console::Error(Format("The recipient \"{0}\" already has a reference.", recipient));
        return false;
    }
    if (Count() == MaxCount)
    {
        Console::Error("The number of references reached a maximum.");
        return false;
    }
    recipients.insert(recipient);
    return true;
}

bool RefCounter::RemoveReference(const Recipient& recipient)
{
    if (!CheckRecipient(recipient))
    {
        return false;
    }
    // The number erased is 0 or 1, so 0 means that the recipient held nothing.
    if (recipients.erase(recipient) == 0)
    {
        Console::Error(Format("The recipient \"{0}\" doesn't have reference.", recipient));
        return false;
    }
    return true;
}

bool RefCounter::HasReference(const Recipient& recipient) const
{
    return CheckRecipient(recipient) && recipients.contains(recipient);
}

} // namespace OrvelEngine::ResourceSystem
