/*
 * Runs two offer windows, one with a single pack and one with several, over shared helpers in the
 * anonymous namespace. Initialize tells the offer that it is on show, fills in the amounts and
 * starts a wait for the store; when the store is ready, DealFor looks for a sellable deal per pack
 * and its price is written out. A tap goes through BuySlot to Buy, and success is reported to the
 * offer before the window closes. OnClose undoes the subscriptions through LeaveOffer. Slots can
 * share a deal, so the reward is written into it again just before a purchase.
 */
#include "game/screens/offers/win_offers.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/store/in_app_product.h"
#include "game/bank/purchase_activity.h"
#include "game/data/tools.h"
#include "game/economy/bank_manager.h"
#include "game/screens/offers/offer_widgets.h"
#include "game/store/offers/offer.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{
namespace
{

using Bank::ProductGroups::Content::IBestDealStoreContent;
using Bank::ProductGroups::Content::OfferContent;
using Marketing::Offers::OfferInfo;

OfferContent RewardOf(const OfferInfo::ContentData& pack)
{
    return {.Diamonds = pack.diamonds, .Gold = pack.gold, .Energy = pack.energy};
}

/// The deal of the pack when it can be sold with the pack's reward under `source`.
std::shared_ptr<IBestDealStoreContent> DealFor(Bank::IBankManager* bank, const OfferInfo::ContentData& pack,
                                               const std::string& source)
{
    auto deal = bank ? bank->TryGetBestDealStoreProduct(pack.sku) : nullptr;
    // TryAssignReward comes last because it changes the deal; an inactive deal or one without a
    // store product is turned down untouched.
    if (!deal || !deal->IsActive() || !deal->StoreProduct() || !deal->TryAssignReward(RewardOf(pack), source))
    {
        return nullptr;
    }
    return deal;
}

/// Buys a deal once the slot's own reward is in it again: slots of one SKU share the bank's deal object.
void Buy(std::shared_ptr<Bank::PurchaseActivity>& activity, const std::shared_ptr<IBestDealStoreContent>& deal,
         const OfferInfo::ContentData& pack, const std::string& source, Callback<void(bool)> onBought)
{
    // If slots 0 and 1 share a SKU with 100 and 500 gold, pricing them in turn leaves 500 in the
    // deal; a tap on slot 0 puts 100 back before the purchase starts. A null deal, from a pack
    // that couldn't be priced, ends here.
    if (!deal || !deal->TryAssignReward(RewardOf(pack), source))
    {
        return;
    }
    activity = std::make_shared<Bank::PurchaseActivity>();
    activity->Start(deal, std::move(onBought));
}

/// Closes the window once its offer has finished: a pending purchase that the store completes while the window is
/// open has bought the offer, and its buttons would sell it again.
void FollowOffer(WindowAbstract& window, Marketing::Offers::IOffer& offer)
{
    // The window is the listener's key, which lets LeaveOffer remove it; the captured reference is
    // valid only while the window lives.
    offer.OnFinish.AddListener(&window, [&window] { window.Close(); });
}

/// Buys the pack of `slot` and closes the window once it is paid. The offer, not the window, hears of the purchase: it
/// may end after the window has gone.
void BuySlot(WindowAbstract& window, std::shared_ptr<Bank::PurchaseActivity>& activity,
             const std::shared_ptr<IBestDealStoreContent>& deal,
             const std::shared_ptr<Marketing::Offers::IOffer>& offer, int slot)
{
    // The callback shares ownership of the offer but holds the window by a Ref that it tests,
    // since the window can be gone when the store answers. An out-of-range slot throws here
    // through at().
    Buy(activity, deal, offer->Info().Content.at(static_cast<std::size_t>(slot)), offer->Info().PurchaseSource(),
        [bought = offer, slot, closing = Ref<WindowAbstract>(&window)](bool success) {
            if (!success)
            {
                return;
            }
            bought->Purchase(slot);
            if (closing)
            {
                closing->Close();
            }
        });
}

/// As the window leaves the stack: it no longer waits for the store or follows its offer, and, unless every window
/// is being destroyed, the offer hears that its window has gone.
void LeaveOffer(WindowAbstract& window, Bank::StoreWait& storeWait, Marketing::Offers::IOffer* offer, bool forced)
{
    // Comes before the null check, so the wait ends even if the window never received an offer.
    storeWait.Stop();
    if (!offer)
    {
        return;
    }
    offer->OnFinish.RemoveListenersOf(&window);
    if (!forced)
    {
        offer->OnWindowHide();
    }
}

} // namespace

void WinOffer1::Describe(Type<WinOffer1>& type)
{
    type.Base<WindowAbstract>()
        .Field("spinner", &WinOffer1::spinner)
        .Field("discountText", &WinOffer1::discountText)
        .Field("goldText", &WinOffer1::goldText)
        .Field("diamondsText", &WinOffer1::diamondsText)
        .Field("energyText", &WinOffer1::energyText)
        .Field("btnOkCaption", &WinOffer1::btnOkCaption);
}

std::vector<ResourceSystem::ResourceLoadTask> WinOffer1::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "offer1_win", this}};
}

void WinOffer1::Initialize(const WindowArgs& args)
{
    offer = args[0].Get<std::shared_ptr<Marketing::Offers::IOffer>>();
    offer->OnWindowShow();
    FollowOffer(*this, *offer);
    const OfferInfo::ContentData& pack = offer->Info().Content.at(0);
    discountText->SetText(pack.discount);
    goldText->SetText(Helpers::Tools::NumberToString(pack.gold));
    diamondsText->SetText(Helpers::Tools::NumberToString(pack.diamonds));
    energyText->SetText(Helpers::Tools::NumberToString(pack.energy));

    bankManager = Container::TryGet<Bank::IBankManager>();
    // SetPrice needs offer and bankManager, so both are set before the wait that leads to it. If
    // the bank is missing, DealFor gets null and gives no deal.
    storeWait.StartWithSpinner(this, bankManager.Get(), *spinner, *btnOk, {this, &WinOffer1::SetPrice});
}

void WinOffer1::SetPrice()
{
    storeContent = DealFor(bankManager.Get(), offer->Info().Content.at(0), offer->Info().PurchaseSource());
    // Without a sellable deal there is nothing to press, so the button goes away instead of
    // standing there without a price.
    btnOk->GetNode().SetActive(storeContent != nullptr);
    if (storeContent)
    {
        storeContent->StoreProduct()->SetLocalizedPrice(*btnOkCaption);
    }
}

void WinOffer1::OnOkPressed()
{
    BuySlot(*this, activity, storeContent, offer, 0);
}

void WinOffer1::OnClose(bool forced)
{
    LeaveOffer(*this, storeWait, offer.get(), forced);
    WindowAbstract::OnClose(forced);
}

void WinOfferMultiple::Describe(Type<WinOfferMultiple>& type)
{
    type.Base<WindowAbstract>().Field("items", &WinOfferMultiple::items);
}

std::vector<ResourceSystem::ResourceLoadTask> WinOfferMultiple::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "offer_multiple_win", this}};
}

void WinOfferMultiple::Initialize(const WindowArgs& args)
{
    offer = args[0].Get<std::shared_ptr<Marketing::Offers::IOffer>>();
    offer->OnWindowShow();
    FollowOffer(*this, *offer);
    const auto& content = offer->Info().Content;
    if (content.size() != items.size())
    {
        EngineLog.ErrorFormat("{0}: Invalid offers count!", Name());
    }
    // With 2 packs and 3 widgets, 2 are shown and the third is hidden; with 4 packs and 3 widgets,
    // the fourth pack is left out.
    const std::size_t shown = std::min(content.size(), items.size());
    // Sized before the wait starts, as OnStoreReady takes its slot count from here.
    storeContent.resize(shown);
    for (std::size_t slot = 0; slot < items.size(); ++slot)
    {
        Marketing::Offers::OfferItem& item = *items[slot];
        if (slot >= shown)
        {
            item.GetNode().SetActive(false);
            continue;
        }
        item.SetContent(static_cast<int>(slot), content[slot]);
        item.SetWaiting(true);
        item.OnBuy.AddListener(this, &WinOfferMultiple::OnBuy);
    }
    bankManager = Container::TryGet<Bank::IBankManager>();
    storeWait.Start(this, bankManager.Get(), {this, &WinOfferMultiple::OnStoreReady});
}

void WinOfferMultiple::OnStoreReady()
{
    for (std::size_t slot = 0; slot < storeContent.size(); ++slot)
    {
        items[slot]->SetWaiting(false);
        SetPrice(slot);
    }
}

void WinOfferMultiple::SetPrice(std::size_t slot)
{
    const OfferInfo::ContentData& pack = offer->Info().Content[slot];
    Marketing::Offers::OfferItem& item = *items[slot];
    storeContent[slot] = DealFor(bankManager.Get(), pack, offer->Info().PurchaseSource());
    if (!storeContent[slot])
    {
        item.GetNode().SetActive(false);
        return;
    }
    storeContent[slot]->StoreProduct()->SetLocalizedPrice(item.MainPriceText());
    // A deal was found above, so bankManager isn't null here.
    const auto old = pack.skuOld.empty() ? nullptr : bankManager->TryGetStoreProduct(pack.skuOld);
    if (old && old->StoreProduct())
    {
        old->StoreProduct()->SetLocalizedPrice(item.OldPriceText());
        return;
    }
    item.HideOldPrice();
    // An empty old SKU is a normal pack without a former price; one that yields no store product
    // is logged.
    if (!pack.skuOld.empty())
    {
        EngineLog.ErrorFormat("{0}: Invalid SKU! ({1})", Name(), pack.skuOld);
    }
}

void WinOfferMultiple::OnBuy(int slot)
{
    // The cast turns a negative slot into a huge value, so one comparison rejects both ends: -1
    // becomes the largest size_t.
    const auto index = static_cast<std::size_t>(slot);
    if (index >= storeContent.size())
    {
        return;
    }
    BuySlot(*this, activity, storeContent[index], offer, slot);
}

void WinOfferMultiple::OnClose(bool forced)
{
    LeaveOffer(*this, storeWait, offer.get(), forced);
    WindowAbstract::OnClose(forced);
}

} // namespace Game::Windows
