/*
 * Binds the shop's packs to the views of the bank window. A group hands its packs to its views by
 * index through `Init`; a view keeps the pack, fills its texts and listens to its buttons, and a
 * click travels through `OnClickInternal` to the callback that came with `Init`. The result of the
 * purchase comes back to the view, which then updates its count, price or look. The merge game
 * shop group also follows the shop's timer and puts new offers into the existing views through
 * `Rebind`.
 */
#include "game/bank/views.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/media/audio/sound_player.h"
#include "engine/media/effects/kinds/effect_grayscale.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "engine/store/in_app_product.h"
#include "engine/ui/widgets/orvel_button.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/data/game_remote_config.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/economy/currency_helper.h"
#include "game/events/game_events_manager.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/merge/main/merge_game_resource_manager.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Bank::UI
{

using namespace ProductGroups;
using OrvelEngine::Effects::EffectGrayscale;
using Tools = Game::Helpers::Tools;

namespace
{

const ConsoleLogger Logger("BankViews");

// `typeid` of the dereferenced pointer names the object's actual class, which is what the error
// messages about a wrong pack need; null gets a word of its own.
std::string ClassOf(const Object* object)
{
    return object ? SimpleClassName(typeid(*object)) : "null";
}

// Several texts and nodes are optional in the views, so these small helpers accept null and do
// nothing then.
void SetText(Text* text, std::string_view value)
{
    if (text)
    {
        text->SetText(value);
    }
}

void SetActive(Node* node, bool active)
{
    if (node)
    {
        node->SetActive(active);
    }
}

/// The first currency of a reward, for the amount that a pack shows.
std::optional<CurrencyValue> FirstCurrency(const Types::Reward& reward)
{
    for (const auto& item : reward.Items())
    {
        // Items of other kinds are passed over. A reward of a lootbox and then 50 gold gives the
        // 50 gold, and a reward without a currency gives no value.
        if (const auto* currency = dynamic_cast<const Types::RewardItemCurrency*>(item.get()))
        {
            return currency->CurrencyValue();
        }
    }
    return std::nullopt;
}

std::optional<int> FirstLootboxQuantity(const Types::Reward& reward)
{
    for (const auto& item : reward.Items())
    {
        // Takes the first lootbox item and adds nothing up: items with 3 and 2 boxes give 3.
        if (const auto* box = dynamic_cast<const Types::RewardItemLootbox*>(item.get()))
        {
            return box->Quantity();
        }
    }
    return std::nullopt;
}

void SetGrey(OrvelEngine::Effects::ShaderEffects* effects, bool grey)
{
    if (effects)
    {
        effects->Set<EffectGrayscale>(grey);
    }
}

} // namespace

void BaseContentGroup::Describe(Type<BaseContentGroup>& type)
{
    type.Base<Component>()
        .Field("productGroupType", &BaseContentGroup::productGroupType)
        .Field("items", &BaseContentGroup::items);
}

void BaseContentGroup::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings,
                            const std::vector<std::shared_ptr<IContent>>& contents, PackClick onClick)
{
    // Walks the views, not the packs. With 6 views and 4 packs, views 4 and 5 are hidden; with 8
    // packs the last two have no view and are not shown.
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        BasePack* pack = items[index].Get();
        if (!pack)
        {
            continue;
        }
        // A view without a pack would show its template's blank card.
        pack->GetNode().SetActive(index < contents.size());
        if (index < contents.size())
        {
            // The strings and the callback are passed as they are, not moved, since the next view
            // in the loop needs them too.
            pack->Init(bank, strings, contents[index], onClick);
        }
    }
}

void MergeGameShopGroup::Describe(Type<MergeGameShopGroup>& type)
{
    type.Base<BaseContentGroup>()
        .Field("btnRefresh", &MergeGameShopGroup::btnRefresh)
        .Field("timerText", &MergeGameShopGroup::timerText);
    References::Optional(type, {"btnRefresh", "timerText"});
}

void MergeGameShopGroup::PlayClickSound()
{
    Audio::SoundPlayer::PlayOnce("preload:menu_click");
}

IMergeGameItemsShopGroup* MergeGameShopGroup::Shop() const
{
    // The group is held weakly, so this is null once the bank has let it go. The locked pointer
    // ends with this statement, so callers use the result at once and do not store it.
    return dynamic_cast<IMergeGameItemsShopGroup*>(shopGroup.lock().get());
}

void MergeGameShopGroup::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings,
                              const std::vector<std::shared_ptr<IContent>>& contents, PackClick onClick)
{
    // Leaves before anything is bound when the bank has no such shop. The loop below then fetches
    // the shared pointer of the group, which the weak member needs.
    if (!bank.TryGetProductGroup<IMergeGameItemsShopGroup>(ProductGroupType::MergeGameItemsShop, true))
    {
        return;
    }
    for (const auto& group : bank.ProductGroups())
    {
        if (group->Type() == ProductGroupType::MergeGameItemsShop)
        {
            shopGroup = group;
            break;
        }
    }
    IMergeGameItemsShopGroup* shop = Shop();
    locale = strings;
    if (btnRefresh)
    {
        const std::string caption = locale ? locale->GetString("BTN_REFRESH_SHOP_ITEMS") : std::string();
        // The button shows the diamond price of a refresh next to its caption; `PaidRefresh` reads
        // the same price from the shop when it charges.
        btnRefresh->SetValue(shop->ReloadPriceDiamonds(), CurrencyType::Diamonds, caption);
        btnRefresh->OnClick.AddListener(this, &MergeGameShopGroup::PaidRefresh);
    }
    IScheduledTimer* timer = shop->ResetTimer();
    if (timer && timer->IsActive())
    {
        // Shown right away, so the text does not keep its template value until the timer's first
        // tick.
        ShowTime(timer->GetTimeRemains());
        timer->SubtimerEvent().AddListener(this, &MergeGameShopGroup::ShowTime);
        // Remembered so that `OnDestroy` unsubscribes from the timer just when this view had
        // subscribed.
        followsTimer = true;
    }
    else
    {
        // With no running timer there is no time to show, so the text's node is hidden.
        SetActive(timerText ? &timerText->GetNode() : nullptr, false);
    }
    // Subscribed whether or not the timer is running now, so a later end of it still renews the
    // views.
    shop->OnTimerFinishEvent.AddListener(this, &MergeGameShopGroup::Rebind);
    // The bank and the click callback are kept for `Rebind`, which may have to bind a view that
    // got no offer now. The callback is copied here before the last line moves it away.
    bankManager = &bank;
    packClick = onClick;
    BaseContentGroup::Init(bank, std::move(strings), contents, std::move(onClick));
}

void MergeGameShopGroup::ShowTime(TimeSpan remaining)
{
    // A timer that is slightly past its end could give a negative rest: -0.4 seconds is shown as
    // 0.
    const float seconds = std::max(0.0F, static_cast<float>(remaining.TotalSeconds()));
    // Without strings the bare "{0}" still shows the time, only without words around it.
    const std::string format = locale ? locale->GetString("MERGE_GAME_SHOP_TIMER") : "{0}";
    SetText(timerText, Format(format, Tools::TimeToString(seconds)));
}

void MergeGameShopGroup::PaidRefresh()
{
    PlayClickSound();
    IMergeGameItemsShopGroup* shop = Shop();
    auto* currency = Container::Get<Helpers::ICurrencyHelper>();
    if (!shop || !currency)
    {
        return;
    }
    // The new stock is made in the callback and only after a successful payment, so a refused
    // payment leaves the offers as they are.
    currency->Pay(CurrencyType::Diamonds, shop->ReloadPriceDiamonds(),
                  Callback<void(bool)>(this,
                                       [this](bool paid) {
                                           if (paid)
                                           {
                                               Rebind();
                                           }
                                       }),
                  false, "mg_shop_refresh");
}

// Runs when the shop's timer ends and after a paid refresh. It swaps the offers inside the views
// that are already there.
void MergeGameShopGroup::Rebind()
{
    IMergeGameItemsShopGroup* shop = Shop();
    // When the shop makes no new list, nothing is saved and the views keep their offers.
    if (!shop || !shop->GenNewItemsList())
    {
        return;
    }
    // The new stock is saved before the views show it.
    shop->Serialize();
    const auto& offers = shop->Items();
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        auto* pack = dynamic_cast<MergeGameItemPack*>(items[index].Get());
        // A view past the end of the list gets null and is hidden below: with 5 offers, the view
        // at index 5 is the first one without an offer.
        auto offer = index < offers.size() ? std::dynamic_pointer_cast<MergeGameContent>(offers[index]) : nullptr;
        if (!pack)
        {
            continue;
        }
        // A view left over from a longer stock would still sell an offer that the shop no longer holds.
        pack->GetNode().SetActive(offer != nullptr);
        if (!offer)
        {
            continue;
        }
        // A view that has content went through `Init` and listens to its buttons already. Calling
        // `Init` again would add the click listeners a second time, so it just gets the new offer.
        if (pack->Content())
        {
            pack->SetPack(std::move(offer));
        }
        else if (IBankManager* bank = bankManager.Get())
        {
            // Shown for the first time: a shorter stock left it unbound.
            pack->Init(*bank, locale, std::move(offer), packClick);
        }
    }
}

void MergeGameShopGroup::OnDestroy()
{
    // The shop group belongs to the bank and can outlive this view, so the listeners are taken off
    // here. If the group is already gone, there is nothing to take them off from.
    if (IMergeGameItemsShopGroup* shop = Shop())
    {
        if (followsTimer && shop->ResetTimer())
        {
            shop->ResetTimer()->SubtimerEvent().RemoveListener(this, &MergeGameShopGroup::ShowTime, true);
        }
        shop->OnTimerFinishEvent.RemoveListener(this, &MergeGameShopGroup::Rebind, true);
    }
    // The base is called last, after this view's own subscriptions have been removed.
    BaseContentGroup::OnDestroy();
}

void BasePack::Describe(Type<BasePack>& type)
{
    type.Base<Component>().Field("textAmount", &BasePack::textAmount);
    References::Optional(type, {"textAmount"});
}

void BasePack::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<IContent> pack,
                    PackClick click)
{
    // Stores what the click and the texts need later. The views built on this one call it before
    // they read `content` or use `Localized`.
    bankManager = &bank;
    locale = std::move(strings);
    content = std::move(pack);
    onClick = std::move(click);
}

void BasePack::OnClickInternal(Callback<void(bool)> result)
{
    // Without a callback the click does nothing, and `result` is not called either.
    if (onClick)
    {
        onClick(content, std::move(result));
    }
}

std::string BasePack::Localized(const std::string& key) const
{
    // With no strings the key itself is shown in place of the text.
    return locale ? locale->GetString(key) : key;
}

void StoreContentPack::Describe(Type<StoreContentPack>& type)
{
    type.Base<BasePack>().Field("button", &StoreContentPack::button).Field("textPrice", &StoreContentPack::textPrice);
    References::Optional(type, {"button", "textPrice"});
}

void StoreContentPack::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<IContent> pack,
                            PackClick click)
{
    BasePack::Init(bank, std::move(strings), std::move(pack), std::move(click));
    // A pack of another kind is logged and the view stays unbound: no amount, no price and no
    // click listener.
    const auto* store = dynamic_cast<const IStoreContent*>(content.get());
    if (!store)
    {
        Logger.ErrorFormat("Incorrect pack type {0}", ClassOf(content.get()));
        return;
    }
    // A pack without a reward, or whose reward holds no currency, stops here and gets neither an
    // amount nor a click listener nor a price.
    const auto currency = store->Reward() ? FirstCurrency(*store->Reward()) : std::nullopt;
    if (!currency)
    {
        return;
    }
    SetText(textAmount, Tools::NumberToString(currency->Value));
    if (button)
    {
        // The empty callback means that this view asks for no result; nothing on it changes after
        // a purchase.
        button->OnClick.AddListener(this, [this] { OnClickInternal({}); });
    }
    // The store product is used only once the pack says it is active. Otherwise the price text
    // stays as it was.
    if (store->IsActive() && textPrice)
    {
        store->StoreProduct()->SetLocalizedPrice(*textPrice);
    }
}

void GoldenPassPack::Describe(Type<GoldenPassPack>& type)
{
    type.Base<BasePack>()
        .Field("button", &GoldenPassPack::button)
        .Field("energyBonusText", &GoldenPassPack::energyBonusText);
    References::Optional(type, {"button", "energyBonusText"});
}

void GoldenPassPack::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<IContent> pack,
                          PackClick click)
{
    BasePack::Init(bank, std::move(strings), std::move(pack), std::move(click));
    const auto* pass = dynamic_cast<const IGoldPassContent*>(content.get());
    if (!pass)
    {
        Logger.ErrorFormat("Incorrect pack type {0}", ClassOf(content.get()));
        return;
    }
    const auto store = pass->StoreContent();
    // Without an active store pack the price is blanked and the button gets no listener, so a
    // click on it starts no purchase.
    if (!store || !store->IsActive())
    {
        SetText(textAmount, "");
        return;
    }
    if (button)
    {
        button->OnClick.AddListener(this, [this] { OnClickInternal({}); });
    }
    if (const auto* event = pass->EventInfo())
    {
        // Fills the event's energy bonus into the localized text. It is skipped when the pack has
        // no event.
        SetText(energyBonusText, Format(Localized("GOLDEN_PASS_EBONUS"), event->EnergyCapBonus()));
    }
    if (textAmount)
    {
        // In this view `textAmount` carries the price of the pass, not an amount as in the store
        // pack.
        store->StoreProduct()->SetLocalizedPrice(*textAmount);
    }
}

void RewardContentPack::Describe(Type<RewardContentPack>& type)
{
    type.Base<BasePack>()
        .Field("button", &RewardContentPack::button)
        .Field("currencyButton", &RewardContentPack::currencyButton)
        .Field("remaining", &RewardContentPack::remaining);
    References::Optional(type, {"button", "currencyButton", "remaining"});
}

bool RewardContentPack::SoldOutToday() const
{
    // A pack for which the bank keeps no count has no value here and does not count as sold out. A
    // count of 0 is sold out, a count of 1 is not.
    const auto count =
        rewardContent && bankManager ? bankManager->TryGetAmount(rewardContent->AmountKey()) : std::nullopt;
    return count && *count < 1;
}

void RewardContentPack::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<IContent> pack,
                             PackClick click)
{
    BasePack::Init(bank, std::move(strings), std::move(pack), std::move(click));
    // Kept in its typed form because later clicks and updates read the price, the reward and the
    // amount key from it.
    rewardContent = std::dynamic_pointer_cast<IRewardContent>(content);
    if (!rewardContent)
    {
        Logger.ErrorFormat("{0}. Incorrect pack type {1}", "RewardContentPack", ClassOf(content.get()));
        return;
    }
    // The whole view is hidden only if it has a text for the remaining count. Without that text it
    // stays visible, and `OnClick` checks the count instead.
    if (remaining && SoldOutToday())
    {
        GetNode().SetActive(false);
        return;
    }
    if (textAmount)
    {
        // Comes before the listeners are added: when no amount can be found, the view gets no
        // click listener and no price.
        const std::optional<std::string> amountText = TryGetAmount();
        if (!amountText)
        {
            return;
        }
        textAmount->SetText(*amountText);
    }
    if (currencyButton)
    {
        currencyButton->OnClick.AddListener(this, &RewardContentPack::OnClick);
    }
    if (button)
    {
        button->OnClick.AddListener(this, &RewardContentPack::OnClick);
    }
    UpdatePrice();
    UpdateRemaining();
}

std::optional<std::string> RewardContentPack::TryGetAmount()
{
    // A currency goes before a lootbox: a reward with 100 gold and 2 boxes shows 100, one with
    // just the boxes shows 2. With neither, the error names the pack.
    if (const auto currency = FirstCurrency(rewardContent->Reward()))
    {
        return Tools::NumberToString(currency->Value);
    }
    if (const auto boxes = FirstLootboxQuantity(rewardContent->Reward()))
    {
        return Tools::NumberToString(*boxes);
    }
    Logger.Error("RewardContentPack: TryGetAmount. Can't get amount for " + rewardContent->Name());
    return std::nullopt;
}

void RewardContentPack::UpdatePrice()
{
    if (!currencyButton)
    {
        return;
    }
    // A pack without a price leaves the button's value as it is.
    if (const auto price = rewardContent->GetPrice())
    {
        currencyButton->SetValue(price->Value, price->Currency);
    }
}

void RewardContentPack::UpdateRemaining()
{
    // The count is read from the bank on every call, so the text after a purchase shows what is
    // left at that moment.
    const auto count = bankManager ? bankManager->TryGetAmount(rewardContent->AmountKey()) : std::nullopt;
    if (!remaining || !rewardContent->Advertised() || !count)
    {
        return;
    }
    const auto* config = Container::TryGet<IGameRemoteConfig>();
    const bool show = config && config->GetBoolValue(Constants::RemoteConfigEnergyAdsRemainShowKey);
    // When the remote setting is off or there is no configuration, the text is emptied, so neither
    // an older count nor the template's text stays on screen.
    remaining->SetText(show ? Format(Localized("REMAINING_ADS_PACKS"), *count) : std::string());
}

void RewardContentPack::OnClick()
{
    // Also without a `remaining` text a used-up pack sells nothing more today.
    if (SoldOutToday())
    {
        return;
    }
    OnClickInternal(Callback<void(bool)>(this, [this](bool bought) {
        if (bought)
        {
            // The count has gone down and the price may differ for the next purchase, so both are
            // read again. A purchase that failed changes nothing here.
            UpdatePrice();
            UpdateRemaining();
        }
    }));
}

void MergeGameContentPack::Describe(Type<MergeGameContentPack>& type)
{
    type.Base<RewardContentPack>()
        .Field("iconEffect", &MergeGameContentPack::iconEffect)
        .Field("disabledButton", &MergeGameContentPack::disabledButton)
        .Field("enabledButton", &MergeGameContentPack::enabledButton);
    References::Optional(type, {"iconEffect", "disabledButton", "enabledButton"});
}

// More than a getter: it stores the count in `amount` and updates the look, so the text, the
// buttons and the check in `OnClick` follow from one reading.
std::optional<std::string> MergeGameContentPack::TryGetAmount()
{
    const auto count = bankManager ? bankManager->TryGetAmount(rewardContent->AmountKey()) : std::nullopt;
    if (!count)
    {
        return std::nullopt;
    }
    // Must be set before `UpdateLook`, which decides from it whether the pack is sold out.
    amount = *count;
    UpdateLook();
    // A count of 0 gives the "out of stock" text, a count of 3 gives the "left" text with 3 in it.
    return amount < 1 ? Localized("OUT_OF_STOCK") : Format(Localized("COUNT_LEFT"), amount);
}

void MergeGameContentPack::UpdateLook()
{
    // The view says "sold out" for any count below 1, so the look agrees with it.
    const bool soldOut = amount < 1;
    SetGrey(iconEffect, soldOut);
    // The two nodes are switched in opposite ways, so one of them is shown at a time.
    SetActive(disabledButton, soldOut);
    SetActive(enabledButton, !soldOut);
}

void MergeGameContentPack::OnClick()
{
    // Checks the count of the last reading, which `TryGetAmount` renews after a purchase.
    if (amount < 1)
    {
        return;
    }
    OnClickInternal(Callback<void(bool)>(this, [this](bool bought) {
        if (bought)
        {
            UpdatePrice();
            // The count is read again even when there is no text to fill, because this call also
            // greys the icon and swaps the buttons.
            if (const auto text = TryGetAmount(); text && textAmount)
            {
                textAmount->SetText(*text);
            }
        }
    }));
}

void MergeGameItemPack::Describe(Type<MergeGameItemPack>& type)
{
    type.Base<BasePack>()
        .Field("icon", &MergeGameItemPack::icon)
        .Field("iconEffect", &MergeGameItemPack::iconEffect)
        .Field("disabledButton", &MergeGameItemPack::disabledButton)
        .Field("enabledButton", &MergeGameItemPack::enabledButton)
        .Field("currencyButton", &MergeGameItemPack::currencyButton)
        .Field("btnInfo", &MergeGameItemPack::btnInfo);
    References::Optional(type, {"icon", "iconEffect", "disabledButton", "enabledButton", "currencyButton", "btnInfo"});
}

void MergeGameItemPack::Init(IBankManager& bank, std::shared_ptr<LocaleGroup> strings, std::shared_ptr<IContent> pack,
                             PackClick click)
{
    // Checked before the base stores anything. If the pack is no shop offer or the bank has no
    // such shop, `content` stays unset, and `Rebind` can tell that the view is still unbound.
    auto offer = std::dynamic_pointer_cast<MergeGameContent>(pack);
    if (!offer || !bank.TryGetProductGroup<IMergeGameItemsShopGroup>(ProductGroupType::MergeGameItemsShop, true))
    {
        return;
    }
    for (const auto& shop : bank.ProductGroups())
    {
        if (shop->Type() == ProductGroupType::MergeGameItemsShop)
        {
            // Kept for `OnInfo`, which asks the shop to show the item.
            group = shop;
            break;
        }
    }
    // `pack` is passed as a copy and `strings` and `click` are moved, since they are not used
    // again here.
    BasePack::Init(bank, std::move(strings), pack, std::move(click));
    if (currencyButton)
    {
        // The listeners are added here and not in `SetPack`, which runs again for each new offer
        // and would add them anew.
        currencyButton->OnClick.AddListener(this, &MergeGameItemPack::OnClick);
    }
    if (btnInfo)
    {
        btnInfo->OnClick.AddListener(this, &MergeGameItemPack::OnInfo);
    }
    SetPack(std::move(offer));
}

void MergeGameItemPack::SetPack(std::shared_ptr<MergeGameContent> offer)
{
    // Both members must point to the same offer: `content` is what a click sends to be bought,
    // `mergeGameContent` is what the view reads its price and quantity from. `offer` must not be
    // null, which both callers check first.
    content = offer;
    mergeGameContent = std::move(offer);
    if (currencyButton)
    {
        currencyButton->SetValue(mergeGameContent->Price(), mergeGameContent->Currency());
    }
    auto* resm = Container::TryGet<MergeGames::MergeGame::IMergeGameResourceManager>();
    // The picture needs the merge game's resource manager; without it the icon stays as it is and
    // the rest is still filled in.
    if (icon && resm)
    {
        MergeGames::Common::UiHelper::SetItemBankIcon(*icon, mergeGameContent->ItemKey(), *resm);
    }
    // Comes last, since it reads the quantity of the offer stored above.
    UpdateLook();
}

void MergeGameItemPack::UpdateLook()
{
    // Read from the offer itself, unlike the reward packs, which ask the bank. With 2 left the
    // view shows the count and its enabled button; with 0 it turns grey and hides the info button
    // too.
    const int quantity = mergeGameContent->Quantity();
    const bool soldOut = quantity < 1;
    SetText(textAmount, soldOut ? Localized("OUT_OF_STOCK") : Format(Localized("COUNT_LEFT"), quantity));
    SetGrey(iconEffect, soldOut);
    SetActive(disabledButton, soldOut);
    SetActive(enabledButton, !soldOut);
    SetActive(btnInfo ? &btnInfo->GetNode() : nullptr, !soldOut);
}

void MergeGameItemPack::OnClick()
{
    // A view without an offer or with a used-up one ignores the click, so no purchase is started.
    if (!mergeGameContent || mergeGameContent->Quantity() <= 0)
    {
        return;
    }
    OnClickInternal(Callback<void(bool)>(this, [this](bool bought) {
        if (bought)
        {
            // The offer stays the same after a purchase, so the count and the look are renewed
            // while the price and the icon are left alone.
            UpdateLook();
        }
    }));
}

void MergeGameItemPack::OnInfo()
{
    // The sound is played before the shop is looked up, so the click is heard even when the shop
    // is gone and no info opens.
    MergeGameShopGroup::PlayClickSound();
    if (auto* shop = dynamic_cast<IMergeGameItemsShopGroup*>(group.lock().get()); shop && mergeGameContent)
    {
        shop->ShowItemInfo(*mergeGameContent);
    }
}

} // namespace Game::Bank::UI
