#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "game/store/offers/offer_info.h"
#include "platform/core/callback.h"
#include "platform/time/time_span.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class IScheduledTimer;
namespace PaymentSystem
{
enum class PaymentState : std::int32_t;
class PaymentResult;
} // namespace PaymentSystem
} // namespace OrvelEngine

namespace Game::Bank
{
class IBankManager;
namespace ProductGroups
{
class IStoreContent;
}
} // namespace Game::Bank

namespace Game::Marketing::Offers
{

/// One special offer: chosen, then started (its countdown runs on the persisted timer "offer_timer"), shown any number
/// of times, and finished once, paid or not. An offer dies in its `OnFinish`; its window then calls `OnWindowHide`.
class IOffer : public virtual IDisposable
{
public:
    /// Raised once, when the offer has finished.
    OrvelEvent<> OnFinish;

    virtual const OfferInfo& Info() const = 0;
    /// The row in the table "offers"; -1 until known.
    virtual int DbId() const = 0;
    /// Not yet shown.
    virtual bool New() const = 0;
    /// The countdown runs.
    virtual bool Active() const = 0;
    virtual bool Expired() const = 0;
    virtual bool ShowOnLevelEnd() const = 0;
    virtual bool ShowOnSessionStart() const = 0;
    /// What is left of the countdown; negative once it has run out.
    virtual TimeSpan CurTime() const = 0;
    /// Ticks with the remaining time.
    virtual IOrvelEvent<TimeSpan>& TimerUpdateEvent() = 0;

    virtual void Start() = 0;
    /// Starts the countdown if need be and opens the offer's window, whose closing runs `onComplete`.
    virtual void Show(Callback<void()> onComplete = {}) = 0;
    /// A pack has been bought.
    virtual void Purchase(int index) = 0;
    virtual void OnWindowShow() = 0;
    virtual void OnWindowHide() = 0;

    static void Describe(Type<IOffer>& type);
};

class Offer final : public IOffer
{
public:
    static constexpr const char* TimerName = "offer_timer";

    /// Empty, to be filled from JSON and then initialised as restored.
    Offer();
    /// A new offer, with its row and the price of a single pack (0 for three). The bank prices a bought pack.
    Offer(int dbId, OfferInfo info, int price, Ref<Bank::IBankManager> bank);
    ~Offer() override;

    /// Takes its timer. A new offer stops a countdown left by an earlier one; a restored offer whose countdown ran
    /// out while the game was closed finishes unpaid.
    void Initialize(bool isNew, Ref<Bank::IBankManager> bank);

    const OfferInfo& Info() const override { return info; }
    int DbId() const override { return dbId; }
    bool New() const override { return isNew; }
    bool Active() const override;
    bool Expired() const override { return expired; }
    bool ShowOnLevelEnd() const override { return info.ShowEndLevel; }
    bool ShowOnSessionStart() const override { return info.ShowStartSession; }
    TimeSpan CurTime() const override;
    IOrvelEvent<TimeSpan>& TimerUpdateEvent() override;
    int IntPrice() const { return intPrice; }
    bool WindowShowed() const { return windowShowed; }

    void Start() override;
    void Show(Callback<void()> onComplete = {}) override;
    void Purchase(int index) override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void Dispose() override;

    void MapJson(JsonMapper& json);
    static void Describe(Type<Offer>& type);

private:
    void TimerFinished();
    /// A pack whose purchase the store left pending ends the offer when the store settles it, as the window that
    /// bought it no longer hears of it.
    void OnPurchaseCompleted(OrvelEngine::PaymentSystem::PaymentState state,
                             std::shared_ptr<Bank::ProductGroups::IStoreContent> content);
    /// A pack of this offer paid by the bank while no window waits for it, as a purchase that the store completes at
    /// the start after the game was ended between the store's charge and its answer, ends the offer as bought.
    void OnPaymentEnd(std::shared_ptr<OrvelEngine::PaymentSystem::PaymentResult> result);
    void Finish(bool paid, int index = 0);
    void Store() const;
    void SendEvent(const std::string& name, const std::optional<std::string>& discount = std::nullopt,
                   std::optional<int> price = std::nullopt) const;

    OfferInfo info;
    int dbId = -1;
    bool isNew = true;
    bool expired = false;
    int intPrice = 0;
    ConsoleLogger logger{"Offer"};
    std::shared_ptr<IScheduledTimer> timer;
    Ref<Bank::IBankManager> bank;
    bool disposed = false;
    bool windowShowed = false;
    /// The countdown ran out while the window was open.
    bool timeFinished = false;
    /// The pack whose purchase is pending at the store.
    std::optional<int> pendingPack;
};

} // namespace Game::Marketing::Offers
