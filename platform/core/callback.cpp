/*
 * Compares and names callbacks through the identity bits in their shared target, whatever their
 * signature.
 */
#include "platform/core/callback.h"

#include <sstream>

namespace Platform
{

bool CallbackBase::operator==(const CallbackBase& other) const
{
    if (target == other.target)
    {
        return true;
    }
    // Two empty callbacks matched above; here, ones whose owners are gone differ, though each
    // equals nullptr.
    if (!*this || !other)
    {
        return false;
    }
    return target->identity != decltype(target->identity){} && target->identity == other.target->identity &&
           Owner() == other.Owner();
}

std::string CallbackBase::FunctionName() const
{
    if (!target || target->identity[0] == 0)
    {
        return "<lambda>";
    }
    std::ostringstream name;
    name << "<function " << std::hex << std::showbase << target->identity[0] << '>';
    return name.str();
}

} // namespace Platform
