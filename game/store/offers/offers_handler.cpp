/*
 * Runs the cycle of special offers: it restores the stored offer at the start or asks the script
 * for a new one, stores what it gets, and clears it and asks again when the offer finishes. While
 * offers are on and none is running, it listens for new sessions and level changes, and each of
 * them leads back to `UpdateOffer`. Taking an offer drops those listeners, and a finish without a
 * successor adds them again. The current offer, the subscription and the stored text therefore
 * have to change together.
 */
#include "game/store/offers/offers_handler.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/time/session_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/data/remote_config_json.h"
#include "game/economy/bank_manager.h"
#include "game/economy/player_game.h"
#include "game/store/offers/offers_db_access.h"
#include "platform/types/type.h"

namespace Game::Marketing::Offers
{
namespace
{

const ConsoleLogger Logger("OffersHandler");

} // namespace

void IOffersHandler::Describe(Type<IOffersHandler>& type)
{
    type.Base<IDisposable>()
        .Field("OnOfferAvailable", &IOffersHandler::OnOfferAvailable)
        .Property("CurrentOffer", &IOffersHandler::CurrentOffer)
        .Property("Active", &IOffersHandler::Active, &IOffersHandler::SetActive)
        .Property("OffersGroup", &IOffersHandler::OffersGroup)
        .Method("UpdateOffer", &IOffersHandler::UpdateOffer)
        .Method("TryGetAvailableOfferInfo", &IOffersHandler::TryGetAvailableOfferInfo);
}

void OffersHandler::Describe(Type<OffersHandler>& type)
{
    type.Base<IOffersHandler>().Constructor<>();
}

// The bank may be null here; `UpdateOffer` looks for it again.
OffersHandler::OffersHandler() : OffersHandler(Container::TryGet<Bank::IBankManager>()) {}

OffersHandler::OffersHandler(Ref<Bank::IBankManager> bank) : bankManager(std::move(bank))
{
    // The player is required, as `Subscribe` uses it without a test. The session manager may be
    // absent; then only level changes prompt a new search.
    player = Container::Get<IPlayerGame>();
    sessionManager = Container::TryGet<ISessionManager>();

    // Restoring comes before the settings and the script: `SetActive` subscribes only when there
    // is no current offer, and the script may ask for the current one as soon as it is loaded.
    if (std::shared_ptr<Offer> restored = OffersDbAccess::DeserializeCurrentOffer())
    {
        // Reading the timer's missed finish clears it, so the end of an offer that ran out while the game was closed
        // and the offer's removal are one commit: apart, a kill between them would bring the offer back unended.
        const TransactionScope transaction;
        // An offer that finishes in here does so before `SetCurrentOffer` has added the handler's
        // listener, so `OnCurrentOfferFinished` does not run for it. That is why `Expired` is
        // tested and the stored text cleared by hand.
        restored->Initialize(false, bankManager);
        if (restored->Expired())
        {
            restored->Dispose();
            OffersDbAccess::SerializeCurrentOffer(nullptr);
        }
        else
        {
            SetCurrentOffer(std::move(restored));
        }
    }

    settings = std::make_unique<RemoteConfigJson<OffersSettings>>(RemoteKey);
    settings->OnValueChanged.AddListener(this, [this](const OffersSettings& value) { SetActive(value.Active()); });
    // The listener serves later changes; this applies the value present at the start. `active` is
    // still false, so a remote 1 subscribes unless an offer was restored, and a 0 changes nothing.
    SetActive(settings->Value().Active());

    luaHelper = std::make_unique<LuaScriptHelper>();
    if (luaHelper->LoadScript(Utils::PathCombine(AppPaths::LuaScripts(), "offers", "offers_handler.lua"), this))
    {
        luaHelper->CallFunction("extern_OnInit");
    }
    // The test keeps `UpdateOffer` from logging an error over a restored offer, or over one that
    // the script had made while it was being loaded.
    if (!currentOffer)
    {
        UpdateOffer();
    }
}

OffersHandler::~OffersHandler()
{
    Dispose();
}

// Empty as long as the settings do not exist, as while the constructor restores an offer.
std::string OffersHandler::OffersGroup() const
{
    return settings ? settings->Value().Group : std::string();
}

// Switching on does not look for an offer by itself; it waits for the next session or level. With
// an offer running it does not subscribe either, since `OnCurrentOfferFinished` does so later.
void OffersHandler::SetActive(bool value)
{
    if (value == active)
    {
        return;
    }
    active = value;
    if (!active)
    {
        // A running offer goes on.
        Unsubscribe();
    }
    else if (!currentOffer)
    {
        Subscribe();
    }
}

void OffersHandler::UpdateOffer()
{
    if (disposed)
    {
        return;
    }
    if (currentOffer && !currentOffer->Expired())
    {
        Logger.Error("'UpdateOffer' called during active offer!");
        return;
    }
    if (!bankManager)
    {
        // The bank may have come after the handler.
        bankManager = Container::TryGet<Bank::IBankManager>();
    }
    // Giving up here is quiet and leaves the listeners in place, so the next session or level
    // tries again.
    if (!active || !bankManager || !bankManager->Initialized())
    {
        return;
    }
    std::optional<OfferInfo> info = TryGetAvailableOfferInfo();
    if (!info)
    {
        return;
    }
    int price = 0;
    // Every pack has to be on sale before anything is written: one missing or inactive deal out of
    // three drops the whole offer. A single pack's configured price is kept; for three, `price`
    // stays 0.
    for (const OfferInfo::ContentData& pack : info->Content)
    {
        const auto deal = bankManager->TryGetBestDealStoreProduct(pack.sku);
        if (!deal)
        {
            return;
        }
        if (!deal->IsActive())
        {
            Logger.ErrorFormat("SKU '{0}' is not active!!", pack.sku);
            return;
        }
        if (info->Content.size() == 1)
        {
            price = deal->ConfigPrice();
        }
    }
    std::shared_ptr<Offer> offer;
    {
        // The offer's row and the offer kept as the current one are one commit: a row that a kill left alone counted
        // as an offer made, one that never ran.
        const TransactionScope transaction;
        const int dbId = OffersDbAccess::CreateOfferEntry(*info, price);
        if (dbId < 0)
        {
            return;
        }
        // `info` is moved into the offer, so the row has to be created from it first.
        offer = std::make_shared<Offer>(dbId, std::move(*info), price, bankManager);
        OffersDbAccess::SerializeCurrentOffer(offer.get());
    }
    // The offer becomes the current one before the event is raised, so a listener that reads
    // `CurrentOffer` finds it, and both steps stay outside the transaction.
    SetCurrentOffer(offer);
    OnOfferAvailable.Invoke(offer);
}

std::optional<OfferInfo> OffersHandler::TryGetAvailableOfferInfo()
{
    const std::optional<VarArgs> results = luaHelper && luaHelper->IsFunction("extern_TryGetAvailableOfferInfo")
                                               ? luaHelper->CallFunction<VarArgs>("extern_TryGetAvailableOfferInfo")
                                               : std::nullopt;
    // Only a script or function that cannot be called is an error. An empty answer, or a first
    // value that is no table, is taken below as having no offer, without a line in the log.
    if (!results)
    {
        Logger.Error("Couldn't call 'extern_TryGetAvailableOfferInfo' function!");
        return std::nullopt;
    }
    const auto table = results->empty() ? nullptr : results->front().GetOr<std::shared_ptr<Table>>(nullptr);
    return table ? OfferInfo::FromTable(*table, "OffersHandler") : std::nullopt;
}

void OffersHandler::SetCurrentOffer(std::shared_ptr<IOffer> offer)
{
    if (offer)
    {
        Unsubscribe();
        offer->OnFinish.AddListener(this, &OffersHandler::OnCurrentOfferFinished);
    }
    // The comparison keeps an offer that is set again from being disposed. The old offer loses the
    // handler's listener first, so nothing it raises while being disposed comes back here.
    if (currentOffer && currentOffer != offer)
    {
        currentOffer->OnFinish.RemoveListenersOf(this);
        currentOffer->Dispose();
    }
    currentOffer = std::move(offer);
}

void OffersHandler::OnCurrentOfferFinished()
{
    if (currentOffer)
    {
        currentOffer->OnFinish.RemoveListenersOf(this);
        currentOffer->Dispose();
        currentOffer = nullptr;
    }
    // The text has to be cleared before `UpdateOffer`, which may store the next offer at once; the
    // other way round, that offer would be erased and lost at a restart.
    OffersDbAccess::SerializeCurrentOffer(nullptr);
    UpdateOffer();
    // `active` may have gone false while the offer ran on, and then the search ends here.
    if (!currentOffer && active)
    {
        Subscribe();
    }
}

void OffersHandler::Subscribe()
{
    // Without the flag, a second call would add the listeners twice and each session would run
    // `UpdateOffer` twice.
    if (subscribed || disposed)
    {
        return;
    }
    subscribed = true;
    if (sessionManager)
    {
        sessionManager->OnNewSession.AddListener(this, &OffersHandler::UpdateOffer);
    }
    player->OnLevelChanged.AddListener(this, &OffersHandler::OnLevelChanged);
}

void OffersHandler::Unsubscribe()
{
    if (!std::exchange(subscribed, false))
    {
        return;
    }
    if (sessionManager)
    {
        sessionManager->OnNewSession.RemoveListenersOf(this);
    }
    if (player)
    {
        player->OnLevelChanged.RemoveListenersOf(this);
    }
}

void OffersHandler::OnLevelChanged(int /*level*/)
{
    UpdateOffer();
}

void OffersHandler::Dispose()
{
    // The flag is set before anything else, so an event arriving during the teardown finds
    // `UpdateOffer` and `Subscribe` closed. It also lets the destructor call this after an
    // explicit `Dispose`.
    if (std::exchange(disposed, true))
    {
        return;
    }
    Unsubscribe();
    // The stored text is left alone, unlike when an offer finishes: this is how a running offer is
    // found again at the next start.
    if (currentOffer)
    {
        currentOffer->OnFinish.RemoveListenersOf(this);
        currentOffer->Dispose();
        currentOffer = nullptr;
    }
    if (settings)
    {
        settings->Dispose();
    }
    if (luaHelper)
    {
        luaHelper->Dispose();
    }
}

} // namespace Game::Marketing::Offers
