#include "engine/store/marketing/in_app_messages_handler.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine::Marketing
{

IInAppMessagesHandler::~IInAppMessagesHandler() = default;

void IInAppMessagesHandler::Describe(Type<IInAppMessagesHandler>& type)
{
    type.Property("OnShowAction", &IInAppMessagesHandler::OnShowAction)
        .Property("OnDismissAction", &IInAppMessagesHandler::OnDismissAction)
        .Property("OnButtonAction", &IInAppMessagesHandler::OnButtonAction);
}

void InAppMessagesHandler::Describe(Type<InAppMessagesHandler>& type)
{
    type.Base<IInAppMessagesHandler>();
}

InAppMessagesHandler::InAppMessagesHandler(std::shared_ptr<IInAppEvents> events) : source(std::move(events))
{
    if (!source)
    {
        ConsoleLogger("InAppMessagesHandler").Error("InAppMessagesHandler.Initialize: listener is null");
        return;
    }
    source->SetOnShowAction(Callback<void()>(this, [this] {
        if (IScenesManager* scenes = ScenesManager())
        {
            scenes->PushToLostFocus();
        }
        OnShowAction.Invoke();
    }));
    source->SetOnDismissAction(Callback<void()>(this, [this] {
        if (IScenesManager* scenes = ScenesManager())
        {
            scenes->PopFromLostFocus();
        }
        OnDismissAction.Invoke();
    }));
    source->SetOnButtonAction(
        Callback<void(const std::string&)>(this, [this](const std::string& link) { OnButtonAction.Invoke(link); }));
}

IScenesManager* InAppMessagesHandler::ScenesManager()
{
    if (!scenesManagerInstance)
    {
        scenesManagerInstance = Container::TryGet<IScenesManager>();
    }
    return scenesManagerInstance.Get();
}

} // namespace OrvelEngine::Marketing
