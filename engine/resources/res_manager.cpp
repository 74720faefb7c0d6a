/*
 * Supplies what managers share by default: unloading all keys through the manager's own unload,
 * and load-end subscriptions that throw unless a manager overrides them.
 */
#include "engine/resources/res_manager.h"

#include <stdexcept>

namespace OrvelEngine::ResourceSystem
{

namespace
{

[[noreturn]] void ThrowNoLoadEndEvents(const Object& manager)
{
    throw std::logic_error(SimpleClassName(typeid(manager)) + " does not implement load-end events");
}

} // namespace

bool IResManager<IResource>::UnLoadAllResources(const Recipient& recipient, bool force, bool showLog)
{
    // A copy of the keys, since each unload may erase an entry from the manager's map during the
    // loop.
    const std::vector<std::string> keys = GetLoadedKeys();
    for (const std::string& key : keys)
    {
        UnLoadResource(key, recipient, force, showLog);
    }
    return !keys.empty();
}

void IResManager<IResource>::SubscribeToResourceLoadEnd(const std::string&, const LoadEndAction&)
{
    ThrowNoLoadEndEvents(*this);
}

void IResManager<IResource>::UnsubscribeFromResourceLoadEnd(const std::string&, const LoadEndAction&)
{
    ThrowNoLoadEndEvents(*this);
}

} // namespace OrvelEngine::ResourceSystem
