#pragma once

#include "engine/core/events.h"
#include "platform/services/in_app_messages.h"

#include <memory>
#include <string>

namespace OrvelEngine
{
class IScenesManager;
}

namespace OrvelEngine::Marketing
{

using IInAppEvents = Platform::IInAppEvents;

class IInAppMessagesHandler : public virtual Object
{
public:
    OrvelEvent<> OnShowAction;
    OrvelEvent<> OnDismissAction;
    /// The body of the tapped button's link.
    OrvelEvent<const std::string&> OnButtonAction;

    /// Only its events make the interface.
    ~IInAppMessagesHandler() override = 0;

    static void Describe(Type<IInAppMessagesHandler>& type);
};

/// Holds the scenes without focus while a marketing message shows, and passes a tap on its button on as a link.
class InAppMessagesHandler final : public IInAppMessagesHandler
{
public:
    explicit InAppMessagesHandler(std::shared_ptr<IInAppEvents> source);

    static void Describe(Type<InAppMessagesHandler>& type);

private:
    IScenesManager* ScenesManager();

    std::shared_ptr<IInAppEvents> source;
    Ref<IScenesManager> scenesManagerInstance;
};

} // namespace OrvelEngine::Marketing
