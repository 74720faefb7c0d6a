#pragma once

#include "game/economy/reward.h"

#include <cstdint>

namespace Game
{
class IPlayerGame;
}

namespace Game::Helpers
{

/// The one road for paying prices and granting rewards; it reports both to analytics. Each call is one transaction.
/// Open a `TransactionScope` around it to join the write that marks the reward as given.
class ICurrencyHelper : public virtual Object
{
public:
    /// Reports once, perhaps after a window has closed. What `resultAction` writes is stored together with the
    /// payment. `confirmPay` asks first before diamonds or gold are spent. Short of energy, diamonds or gold, the
    /// player gets `OpenShopOrRefuse`, and the result is false whatever is bought there. `source` names what is paid
    /// for.
    virtual void Pay(CurrencyType currencyType, int value, Callback<void(bool)> resultAction, bool confirmPay,
                     const std::string& source) = 0;
    /// False for a change of 0, and when the balance is too low.
    virtual bool ModifyCurrency(CurrencyType currencyType, std::int64_t value, const std::string& source) = 0;
    /// Spends all the currencies of a price, or none.
    virtual bool WithdrawCurrency(const Types::Reward& currencyPack, const std::string& source) = 0;
    /// Infinite energy does not count as energy here.
    virtual bool IsEnough(const Types::Reward& reward) const = 0;

    /// Grants every item at once, then opens the waiting loot boxes, then calls `onComplete`.
    virtual void Reward(const Types::Reward& reward, Callback<void()> onComplete = {}) = 0;
    /// Grants one item. Loot boxes are only queued.
    virtual void Reward(const Types::IRewardItem& rewardItem, const std::string& source) = 0;

    static void Describe(Type<ICurrencyHelper>& type);
};

/// Create it after the player.
class CurrencyHelper final : public ICurrencyHelper
{
public:
    CurrencyHelper();

    void Pay(CurrencyType currencyType, int value, Callback<void(bool)> resultAction, bool confirmPay,
             const std::string& source) override;
    bool ModifyCurrency(CurrencyType currencyType, std::int64_t value, const std::string& source) override;
    bool WithdrawCurrency(const Types::Reward& currencyPack, const std::string& source) override;
    bool IsEnough(const Types::Reward& reward) const override;
    void Reward(const Types::Reward& reward, Callback<void()> onComplete = {}) override;
    void Reward(const Types::IRewardItem& rewardItem, const std::string& source) override;

    static void Describe(Type<CurrencyHelper>& type);

private:
    void ConfirmAndPay(CurrencyValue price, Callback<void(bool)> resultAction, const std::string& source);

    Ref<IPlayerGame> player;
};

/// The answer to a price that cannot be paid, and to a tap that asks for more of a currency: the bank at that currency
/// when there is a bank that sells it, else a plain dialog. `onClosed` runs once, when that window has closed, or at
/// once when none opens.
void OpenShopOrRefuse(CurrencyType currency, bool scrollAllowed = false, Callback<void()> onClosed = {});

} // namespace Game::Helpers
