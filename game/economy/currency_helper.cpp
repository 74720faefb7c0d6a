/*
 * Moves currency in and out of the player's balances and hands out rewards. Payments, withdrawals
 * and currency rewards all pass through `ModifyCurrency`, which changes the balance first and
 * tells analytics only after that has worked. `Pay` reports its result at once, from the
 * confirmation window, or after the shop or refusal dialog has closed. A whole reward is granted
 * item by item inside one transaction, and its loot boxes are opened after that scope has ended.
 */
#include "game/economy/currency_helper.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/bank_manager.h"
#include "game/economy/board_rewards.h"
#include "game/economy/constants.h"
#include "game/economy/game_analytics.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "platform/types/type.h"

#include <limits>
#include <map>

namespace Game::Helpers
{

using OrvelEngine::Windows::IWindowsManager;
using OrvelEngine::Windows::WindowAbstract;
using Types::LootBoxes::ILootBoxManager;

namespace
{

const ConsoleLogger Logger("CurrencyHelper");

std::string ClassOf(const Types::IRewardItem& item)
{
    return SimpleClassName(typeid(item));
}

// A first filter that spares the lookup of the bank for other currencies, such as stars and spins.
// For these four, the bank's own `SellsCurrency` still has the last word.
bool BankSells(CurrencyType currency)
{
    return currency == CurrencyType::Energy || currency == CurrencyType::EventEnergy ||
           currency == CurrencyType::Diamonds || currency == CurrencyType::Gold;
}

WindowAbstract* OpenWindow(const std::string& name, const OrvelEngine::Windows::WindowArgs& args)
{
    auto* windows = Container::Get<IWindowsManager>();
    return windows ? windows->OpenWindow(name, args) : nullptr;
}

bool ShowNotEnoughDialog(CurrencyType currency, Callback<void()> onClosed)
{
    const LocaleManager& strings = *LocaleManager::Instance();
    // Gold, whose key is `gold`, gives `NOT_ENOUGH_GOLD`. The currency must be in the table, which
    // has no entry for Unknown, and a new currency that can run short needs a text under such a
    // key.
    const std::string key = "NOT_ENOUGH_" + Strings::ToUpper(Constants::Currency().at(currency).Key);
    WindowAbstract* dialog =
        OpenWindow("Win1BtnDlg", {strings.GetString("common", key), strings.GetString("common", "BTN_OK"), true});
    if (dialog)
    {
        dialog->onClosed = std::move(onClosed);
    }
    return dialog != nullptr;
}

} // namespace

void OpenShopOrRefuse(CurrencyType currency, bool scrollAllowed, Callback<void()> onClosed)
{
    auto* bank = BankSells(currency) ? Container::TryGet<Bank::IBankManager>() : nullptr;
    if (bank && !bank->SellsCurrency(currency))
    {
        bank = nullptr;
    }
    // `onClosed` is not moved away here, because it is still needed below if nothing opens. A
    // false result must mean that the callback was not taken over, or it would run twice.
    const bool opened =
        bank ? bank->OpenShop(currency, scrollAllowed, onClosed) : ShowNotEnoughDialog(currency, onClosed);
    if (!opened)
    {
        onClosed();
    }
}

void ICurrencyHelper::Describe(Type<ICurrencyHelper>& type)
{
    using Self = ICurrencyHelper;
    // The casts choose between the two overloads of `Reward`, which share one name for scripts.
    // The last list repeats the default arguments of `OpenShopOrRefuse`, since a function pointer
    // does not carry them.
    type.Method("Pay", &Self::Pay)
        .Method("ModifyCurrency", &Self::ModifyCurrency)
        .Method("WithdrawCurrency", &Self::WithdrawCurrency)
        .Method("IsEnough", &Self::IsEnough)
        .Method("Reward", static_cast<void (Self::*)(const Types::Reward&, Callback<void()>)>(&Self::Reward))
        .Method("Reward", static_cast<void (Self::*)(const Types::IRewardItem&, const std::string&)>(&Self::Reward))
        .StaticMethod("OpenShopOrRefuse", &OpenShopOrRefuse, {false, nullptr});
}

void CurrencyHelper::Describe(Type<CurrencyHelper>& type)
{
    type.Base<ICurrencyHelper>().Constructor<>();
}

CurrencyHelper::CurrencyHelper() : player(Container::Get<IPlayerGame>()) {}

bool CurrencyHelper::ModifyCurrency(CurrencyType currencyType, std::int64_t value, const std::string& source)
{
    if (value == 0 || !player->ModifyCurrency(currencyType, value))
    {
        return false;
    }
    if (value == std::numeric_limits<std::int64_t>::min())
    {
        Logger.Error("ModifyCurrency. Negating the minimum value of a twos complement number is invalid");
        return false;
    }

    auto* analytics = Container::TryGet<Analytics::IGameAnalyticsManager>();
    // Spending is reported as a positive amount: a change of -30 becomes a `SpendEvent` of 30.
    // Without an analytics manager the change still counts as done.
    if (analytics && value < 0)
    {
        analytics->SpendEvent(currencyType, -value, source);
    }
    else if (analytics)
    {
        analytics->CurrencyAddEvent(currencyType, value, source);
    }
    return true;
}

void CurrencyHelper::Pay(CurrencyType currencyType, int value, Callback<void(bool)> resultAction, bool confirmPay,
                         const std::string& source)
{
    const bool precious = currencyType == CurrencyType::Diamonds || currencyType == CurrencyType::Gold;
    // Stars and event energy are turned away here, although both are in the currency table.
    if (!precious && currencyType != CurrencyType::Energy && currencyType != CurrencyType::Spins)
    {
        Logger.ErrorFormat("{0}. Currency {1} is not implemented", "Pay", currencyType);
        resultAction(false);
        return;
    }
    // The price is negated below, so a price of -5 would add 5 to the balance instead of taking
    // it.
    if (value < 0)
    {
        Logger.ErrorFormat("Pay. The price {0} is negative", value);
        resultAction(false);
        return;
    }

    if (precious && confirmPay)
    {
        // Checked before asking, so that the player does not confirm a price that is out of reach.
        // When the balance is too low, control falls through to the shop below.
        if (player->GetCurrencyValue(currencyType) >= value)
        {
            ConfirmAndPay({currencyType, value}, std::move(resultAction), source);
            return;
        }
    }
    else if (const TransactionScope transaction; ModifyCurrency(currencyType, -value, source))
    {
        // The scope opened in the condition lives until the `if` statement is left, so whatever
        // the callback writes here is stored with the payment.
        resultAction(true);
        return;
    }

    // Spins fail without a window. The other currencies go on to the shop or the dialog.
    if (currencyType == CurrencyType::Spins)
    {
        resultAction(false);
        return;
    }
    // The result is false even if the player has just bought enough, so the buyer has to call
    // `Pay` again.
    OpenShopOrRefuse(currencyType, true, [resultAction] { resultAction(false); });
}

void CurrencyHelper::ConfirmAndPay(CurrencyValue price, Callback<void(bool)> resultAction, const std::string& source)
{
    const Ref<WindowAbstract> window = OpenWindow("WinConfirmPay", {price.Currency, price.Value});
    if (!window)
    {
        resultAction(false);
        return;
    }

    // A buyer that went away while the question was open would take the money and deliver nothing.
    const bool hadBuyer = static_cast<bool>(resultAction);
    // Covers a window that is closed without a confirmation. The OK handler must clear this before
    // it closes the window, or the buyer would be told false first and then get a second result.
    window->onClosed = [resultAction] { resultAction(false); };
    window->onOkButton = {this, [=, this] {
                              window->onClosed = nullptr;
                              window->onOkButton = nullptr;
                              window->Close();
                              // Tells two kinds of empty callback apart. One that was empty from
                              // the start still pays, while one that became empty while the window
                              // was open pays nothing.
                              if (resultAction || !hadBuyer)
                              {
                                  const TransactionScope transaction;
                                  // The balance may have changed since `Pay` looked at it, so the
                                  // result comes from the withdrawal itself and not from that
                                  // earlier check.
                                  resultAction(ModifyCurrency(price.Currency, -price.Value, source));
                              }
                          }};
}

bool CurrencyHelper::IsEnough(const Types::Reward& reward) const
{
    // A price that was read from JSON may name a currency twice.
    std::map<CurrencyType, std::int64_t> totals;
    // Each currency is compared by its running total. With 100 gold, a price of 60 gold and again
    // 60 gold passes at 60 and fails at 120, although each part alone could be paid. An empty
    // price is enough.
    for (const auto& item : reward.Items())
    {
        const auto* currency = dynamic_cast<const Types::IRewardItemCurrency*>(item.get());
        if (!currency)
        {
            // Such an item is logged and passed over, and does not make the answer false.
            EngineLog.ErrorFormat("{0}.{1}: Type '{2}' is not implemented!", "CurrencyHelper", "IsEnough",
                                  ClassOf(*item));
        }
        else if (player->GetCurrencyValue(currency->Type()) < (totals[currency->Type()] += currency->Value()))
        {
            return false;
        }
    }
    return true;
}

bool CurrencyHelper::WithdrawCurrency(const Types::Reward& currencyPack, const std::string& source)
{
    // The whole price is checked before the first withdrawal, so a shortage of the last currency
    // leaves the earlier ones untouched.
    if (!IsEnough(currencyPack))
    {
        return false;
    }

    const TransactionScope transaction;
    // Loops over a copy of the list, because each withdrawal may reach listeners that change the
    // caller's pack.
    for (const auto& item : Types::Reward::ItemList(currencyPack.Items()))
    {
        if (const auto* currency = dynamic_cast<const Types::IRewardItemCurrency*>(item.get()))
        {
            ModifyCurrency(currency->Type(), -currency->Value(), source);
        }
        else
        {
            Logger.ErrorFormat("{0}. Type '{1}' is not implemented!", "WithdrawCurrency", ClassOf(*item));
        }
    }
    return true;
}

void CurrencyHelper::Reward(const Types::Reward& reward, Callback<void()> onComplete)
{
    if (reward.IsEmpty())
    {
        Logger.Error("Reward. Empty reward!");
        // An empty reward is logged as an error, but the caller waiting for the end is still
        // called.
        onComplete();
        return;
    }

    {
        // A listener of the balances may change or free the caller's reward.
        const Types::Reward granted = reward;
        // The inner block ends this scope before any loot box is opened, so the opening is not
        // part of this transaction. The scope that the other overload opens for each item lies
        // within this one.
        const TransactionScope transaction;
        for (const auto& item : granted.Items())
        {
            Reward(*item, granted.Source());
        }
    }

    if (auto* lootBoxes = Container::TryGet<ILootBoxManager>())
    {
        // The flag is ignored: `onComplete` runs whatever the outcome of the opening was.
        lootBoxes->OpenLootBoxes([onComplete](bool) { onComplete(); });
    }
    else
    {
        onComplete();
    }
}

void CurrencyHelper::Reward(const Types::IRewardItem& rewardItem, const std::string& source)
{
    const TransactionScope transaction;
    // The kinds are tried in this order and the first match wins, so an item that had several of
    // these interfaces would be granted as one kind only. A new kind of reward needs its own
    // branch, or it ends in the error below.
    if (const auto* currency = dynamic_cast<const Types::IRewardItemCurrency*>(&rewardItem))
    {
        ModifyCurrency(currency->Type(), currency->Value(), source);
    }
    else if (const auto* infiniteEnergy = dynamic_cast<const Types::IRewardItemInfEnergy*>(&rewardItem))
    {
        // This does not pass through `ModifyCurrency`, so no currency event is sent from here.
        player->EnergyHandler()->AddInfiniteEnergyTime(infiniteEnergy->Time());
    }
    else if (const auto* boxes = dynamic_cast<const Types::IRewardItemLootbox*>(&rewardItem))
    {
        // The boxes are created with the source of the reward and only queued. A caller that
        // grants a single item has to see to their opening itself.
        for (const auto& box : boxes->CreateLootboxes(source))
        {
            Container::Get<ILootBoxManager>()->AddLootBox(box);
        }
    }
    else if (const auto* items = dynamic_cast<const Types::IRewardItemMergeGameItems*>(&rewardItem))
    {
        Ref(Container::Get<Types::IBoardRewards>())->AddItemsToStack(items->ItemsKeys());
    }
    else if (const auto* item = dynamic_cast<const Types::IRewardItemMergeGameItem*>(&rewardItem))
    {
        Ref(Container::Get<Types::IBoardRewards>())->AddItemToStack(item->Key());
    }
    else
    {
        Logger.ErrorFormat("{0}. Handler for reward item '{1}' is not implemented!", "Reward", ClassOf(rewardItem));
    }
}

} // namespace Game::Helpers
