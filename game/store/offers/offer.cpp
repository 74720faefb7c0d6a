#include "game/store/offers/offer.h"

#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/store/payment_manager.h"
#include "engine/store/payment_types.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/economy/bank_manager.h"
#include "game/economy/game_analytics.h"
#include "game/economy/payments/game_transactions_repository.h"
#include "game/store/offers/offers_db_access.h"
#include "platform/json/json_mapper.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::Marketing::Offers
{
namespace
{

/// Ticks for no one, for an offer that has lost its timer.
OrvelEvent<TimeSpan>& NoTicks()
{
    static OrvelEvent<TimeSpan> none;
    return none;
}

} // namespace

void IOffer::Describe(Type<IOffer>& type)
{
    type.Base<IDisposable>()
        .Property("Info", &IOffer::Info)
        .Property("DbId", &IOffer::DbId)
        .Property("New", &IOffer::New)
        .Property("Active", &IOffer::Active)
        .Property("Expired", &IOffer::Expired)
        .Property("ShowOnLevelEnd", &IOffer::ShowOnLevelEnd)
        .Property("ShowOnSessionStart", &IOffer::ShowOnSessionStart)
        .Property("CurTime", &IOffer::CurTime)
        .Field("OnFinish", &IOffer::OnFinish)
        .Method("Start", &IOffer::Start)
        .Method("Show", &IOffer::Show, {nullptr})
        .Method("Purchase", &IOffer::Purchase)
        .Method("OnWindowShow", &IOffer::OnWindowShow)
        .Method("OnWindowHide", &IOffer::OnWindowHide);
}

void Offer::Describe(Type<Offer>& type)
{
    type.Base<IOffer>().Property("IntPrice", &Offer::IntPrice);
}

Offer::Offer() = default;

Offer::Offer(int dbId, OfferInfo info, int price, Ref<Bank::IBankManager> bank)
    : info(std::move(info)), dbId(dbId), intPrice(price)
{
    Initialize(true, std::move(bank));
}

Offer::~Offer()
{
    Dispose();
}

void Offer::MapJson(JsonMapper& json)
{
    json.Member("info", info).Member("dbid", dbId).Member("new", isNew).Member("i_price", intPrice);
}

void Offer::Initialize(bool newOffer, Ref<Bank::IBankManager> bankManager)
{
    bank = std::move(bankManager);
    if (bank)
    {
        bank->OnPurchaseCompleted.AddListener(this, &Offer::OnPurchaseCompleted);
        // After the bank's own listener, which pays the purchase and tells the window that waits for it.
        OrvelEngine::PaymentSystem::PaymentManager::OnPurchaseEndEvent().AddListener(this, &Offer::OnPaymentEnd);
    }
    timer = Container::Get<ITimersScheduler>()->GetOrCreateTimer(TimerName, "");
    if (!timer)
    {
        return;
    }
    timer->OnFinish().AddListener(this, &Offer::TimerFinished);
    // Once the timer has counted a finish that nobody heard, it counts every later one too; so the count is read
    // afresh for each offer, and only a countdown that has ended can have ended while the game was closed.
    const int missed = timer->GetAndResetDefaultHandlerCallsCount();
    if (newOffer)
    {
        if (timer->IsActive())
        {
            timer->Stop();
        }
        return;
    }
    // A countdown that ran out behind an open offer window was heard, and so not counted, but the offer waited for the
    // window, which the game left without closing it. An offer that has been shown has been started, so its timer
    // stands still only because the countdown is over; left alone, the next button would start it afresh.
    if (!timer->IsActive() && (missed >= 1 || !isNew))
    {
        TimerFinished();
    }
}

bool Offer::Active() const
{
    return timer && timer->IsActive();
}

TimeSpan Offer::CurTime() const
{
    if (!timer)
    {
        return TimeSpan();
    }
    // More left than the offer lasts: the clock was set back since the countdown began. The time left can't be
    // measured then, and the countdown goes on from the offer's length rather than as much longer as the clock went
    // back. The row keeps the start that was recorded.
    if (timer->IsActive() && info.Time > 0 && timer->GetTimeRemains().TotalSeconds() > info.Time)
    {
        const TransactionScope transaction;
        timer->Stop();
        timer->Start(info.Time);
    }
    return timer->GetTimeRemains();
}

IOrvelEvent<TimeSpan>& Offer::TimerUpdateEvent()
{
    return timer ? timer->SubtimerEvent() : NoTicks();
}

void Offer::Start()
{
    if (Active())
    {
        logger.Error("Offer already active!");
        return;
    }
    if (!timer)
    {
        return;
    }
    const TransactionScope transaction;
    timer->Start(info.Time);
    OffersDbAccess::StartOffer(dbId);
    Store();
    SendEvent("offer_start");
}

void Offer::Show(Callback<void()> onComplete)
{
    if (!Active())
    {
        Start();
    }
    const char* window = info.Content.size() > 1 ? "WinOfferMultiple" : "WinOffer1";
    if (auto* opened = Container::Get<IWindowsManager>()->OpenWindow(window, {Value::From(SharedFrom<IOffer>(this))}))
    {
        opened->onClosed = std::move(onComplete);
    }
    if (isNew)
    {
        isNew = false;
        Store();
    }
    SendEvent("offer_show");
}

void Offer::Purchase(int index)
{
    // Bought once: the timer may be the next offer's by now.
    if (expired)
    {
        return;
    }
    timeFinished = false;
    if (timer)
    {
        timer->Stop();
    }
    Finish(true, index);
}

void Offer::OnPurchaseCompleted(OrvelEngine::PaymentSystem::PaymentState state,
                                std::shared_ptr<Bank::ProductGroups::IStoreContent> content)
{
    if (expired || !content)
    {
        return;
    }
    const auto pack = std::ranges::find_if(
        info.Content, [&content](const OfferInfo::ContentData& data) { return data.sku == content->Sku(); });
    if (pack == info.Content.end())
    {
        return;
    }
    using enum OrvelEngine::PaymentSystem::PaymentState;
    if (state == Pending)
    {
        pendingPack = static_cast<int>(pack - info.Content.begin());
        return;
    }
    // A purchase that the store ends at once is the window's to tell.
    if (const std::optional<int> bought = std::exchange(pendingPack, std::nullopt); bought && state == Success)
    {
        Purchase(*bought);
    }
}

void Offer::OnPaymentEnd(std::shared_ptr<OrvelEngine::PaymentSystem::PaymentResult> result)
{
    using OrvelEngine::PaymentSystem::PaymentState;
    const auto* transaction =
        result ? dynamic_cast<const PaymentSystem::IGamePaymentTransaction*>(result->Transaction().get()) : nullptr;
    if (expired || !transaction || result->State() != PaymentState::Success || result->KeptUnpaid() ||
        !transaction->Reward() || transaction->Reward()->Source() != info.PurchaseSource())
    {
        return;
    }
    const auto pack = std::ranges::find_if(
        info.Content, [transaction](const OfferInfo::ContentData& data) { return data.sku == transaction->Sku(); });
    if (pack == info.Content.end())
    {
        return;
    }
    // Bought in this offer's window, which opens only once the offer has started: a purchase made before that was
    // made in an earlier offer's, as one that the store left pending until that offer was over.
    const std::optional<std::int64_t> started = OffersDbAccess::StartTime(dbId);
    if (!started || transaction->Timestamp() < *started)
    {
        return;
    }
    const auto index = static_cast<int>(pack - info.Content.begin());
    const bool pendingMatches = pendingPack && static_cast<std::size_t>(*pendingPack) < info.Content.size() &&
                                info.Content[static_cast<std::size_t>(*pendingPack)].sku == pack->sku;
    logger.WarningFormat("The pack {0} of the offer {1} was paid with no window waiting for it; the offer ends bought",
                         pack->sku, info.OfferId);
    Purchase(pendingMatches ? *pendingPack : index);
}

void Offer::TimerFinished()
{
    if (expired)
    {
        return;
    }
    if (windowShowed)
    {
        timeFinished = true;
        return;
    }
    Finish(false);
}

void Offer::OnWindowShow()
{
    windowShowed = true;
}

void Offer::OnWindowHide()
{
    windowShowed = false;
    if (timeFinished && !expired)
    {
        timeFinished = false;
        Finish(false);
    }
}

void Offer::Finish(bool paid, int index)
{
    if (expired)
    {
        return;
    }
    expired = true;
    // The handler lets go of the offer in its OnFinish.
    const std::shared_ptr<Offer> alive = SharedFrom(this);
    // The row's end and the handler's forgetting of the offer in its OnFinish are one commit: a kill between them left
    // the offer saved with its row ended and its countdown over, to come back at the next start.
    const TransactionScope transaction;
    DateTime end = Clock::UtcNow();
    // A countdown that has run out ended at its own moment, not at this call.
    if (const TimeSpan remains = CurTime(); remains.Ticks() < 0)
    {
        end = end + remains;
    }
    const auto packIndex = static_cast<std::size_t>(index);
    if (paid && info.Content.size() > 1 && packIndex < info.Content.size())
    {
        const OfferInfo::ContentData& pack = info.Content[packIndex];
        const auto deal = bank ? bank->TryGetBestDealStoreProduct(pack.sku) : nullptr;
        const int price = deal ? deal->ConfigPrice() : 0;
        OffersDbAccess::EndOffer(dbId, end, pack.sku, price);
        SendEvent("offer_purchase", pack.discount, price);
    }
    else
    {
        OffersDbAccess::EndOffer(dbId, end, paid);
        SendEvent(paid ? "offer_purchase" : "offer_end");
    }
    OnFinish.Invoke();
}

void Offer::Store() const
{
    OffersDbAccess::SerializeCurrentOffer(this);
}

void Offer::SendEvent(const std::string& name, const std::optional<std::string>& discount,
                      std::optional<int> price) const
{
    auto* analytics = Container::TryGet<Analytics::IGameAnalyticsManager>();
    if (!analytics)
    {
        return;
    }
    const std::string firstDiscount = info.Content.empty() ? std::string() : info.Content.front().discount;
    analytics->Send(Analytics::AnalyticsEvent(name)
                        .AddAttribute("entity_name", info.OfferId)
                        .AddAttribute("entity_id", discount.value_or(firstDiscount))
                        .AddMetric("entity_value", price.value_or(intPrice)));
}

void Offer::Dispose()
{
    if (std::exchange(disposed, true))
    {
        return;
    }
    if (timer)
    {
        timer->OnFinish().RemoveListenersOf(this);
    }
    if (bank)
    {
        bank->OnPurchaseCompleted.RemoveListenersOf(this);
        OrvelEngine::PaymentSystem::PaymentManager::OnPurchaseEndEvent().RemoveListener(this, &Offer::OnPaymentEnd,
                                                                                        true);
    }
}

} // namespace Game::Marketing::Offers
