#include "engine/store/marketing/types.h"

#include "engine/store/marketing/deeplink_provider.h"
#include "engine/store/marketing/in_app_messages_handler.h"
#include "platform/types/type.h"

namespace OrvelEngine::Marketing
{

void RegisterMarketingTypes()
{
    RegisterType<IDeeplinkProvider>();
    RegisterType<DeeplinkProvider>();
    RegisterType<IInAppMessagesHandler>();
    RegisterType<InAppMessagesHandler>();
}

} // namespace OrvelEngine::Marketing
