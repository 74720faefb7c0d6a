/*
 * Gives rewards a place to fly to when their currency has no counter. A CurrencyUIHandlerStub in
 * the scene records itself in latestStub on creation, and the manager hands it out as the common
 * handler. RewardsAnimRootHelper reaches the manager through the container.
 */
#include "game/ui/hud/currency_ui_handlers_manager.h"

#include "engine/core/container.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::UI
{
namespace
{

Ref<CurrencyUIHandlerStub> latestStub;

} // namespace

void ICurrencyUIHandlersManager::Describe(Type<ICurrencyUIHandlersManager>& type)
{
    type.Base<OrvelEngine::UI::ICurrencyUIHandlersManager>();
}

void CurrencyUIHandlersManager::Describe(Type<CurrencyUIHandlersManager>& type)
{
    type.Base<Game::UI::ICurrencyUIHandlersManager>().Constructor<>();
}

ICurrencyUIHandler* CurrencyUIHandlersManager::GetCommonHandler(Currencies::CurrencyId) const
{
    // The currency is ignored, since one stub serves them all. Without a stub the error is logged
    // and the caller gets null.
    CurrencyUIHandlerStub* stub = CurrencyUIHandlerStub::Instance();
    if (!stub)
    {
        logger.Error("Handler is not registered!");
    }
    return stub;
}

void RewardsAnimRootHelper::Describe(Type<RewardsAnimRootHelper>& type)
{
    type.Base<RewardsAnimRootHelperAbstract>();
}

OrvelEngine::UI::ICurrencyUIHandlersManager* RewardsAnimRootHelper::FindManager() const
{
    return Container::TryGet<ICurrencyUIHandlersManager>();
}

void CurrencyUIHandlerStub::Describe(Type<CurrencyUIHandlerStub>& type)
{
    type.Base<Component>()
        .Base<ICurrencyUIHandler>()
        .Field("canvas", &CurrencyUIHandlerStub::canvas)
        .Field("animTarget", &CurrencyUIHandlerStub::animTarget)
        .StaticProperty("Instance", &CurrencyUIHandlerStub::Instance);
}

CurrencyUIHandlerStub* CurrencyUIHandlerStub::Instance()
{
    return latestStub;
}

void CurrencyUIHandlerStub::OnCreate()
{
    // A later stub replaces an earlier one, so the last one created wins.
    latestStub = this;
}

} // namespace Game::UI
