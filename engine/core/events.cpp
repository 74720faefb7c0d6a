#include "engine/core/events.h"

#include "engine/core/logger.h"

namespace OrvelEngine::Events
{
namespace
{

/// "OrvelEvent`1" for a template, the plain name for any other class.
std::string EventName(const SignalBase& event, std::size_t argumentCount)
{
    const std::string fullName = FullClassName(typeid(event));
    const std::size_t arguments = fullName.find('<');
    const std::string qualified = fullName.substr(0, arguments);
    const std::string name = qualified.substr(qualified.rfind('.') + 1);
    return arguments == std::string::npos || argumentCount == 0 ? name : Format("{0}`{1}", name, argumentCount);
}

} // namespace

void LogListenerError(const SignalBase& event, std::size_t argumentCount, std::string_view message,
                      const CallbackBase& listener)
{
    const std::string name = EventName(event, argumentCount);
    if (listener)
    {
        EngineLog.ErrorFormat("{0}: {1} {2} {3}", name, message, listener.Owner(), listener.FunctionName());
    }
    else
    {
        EngineLog.ErrorFormat("{0}: {1}", name, message);
    }
}

} // namespace OrvelEngine::Events
