/*
 * Gives a recipient's text for messages: its name, its object's class, or nothing for nobody.
 */
#include "engine/resources/recipient.h"

namespace OrvelEngine::ResourceSystem
{

std::string Recipient::ToString() const
{
    if (const auto* name = std::get_if<std::string>(&identity))
    {
        return *name;
    }
    return holderType ? FullClassName(*holderType) : std::string();
}

} // namespace OrvelEngine::ResourceSystem
