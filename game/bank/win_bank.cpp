/*
 * Runs the shop window: it decides which sections to show and in what order, builds their panels
 * and carries out the purchase behind a tapped pack. Initialize fixes the order, then either waits
 * for the store or goes straight to BuildPanelsAsync, which drains the pendingPanels queue through
 * BuildNextPanel. TryScrollToGroup may drain the same queue early, and taps are ignored until it
 * is empty and the tweens have ended. Panels get OnClick as their action, and it picks the way to
 * pay from the pack's interface. Work that can outlast the window, such as a rewarded video, holds
 * its own references instead of using the window's members.
 */
#include "game/bank/win_bank.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/bank/pass_sale.h"
#include "game/bank/purchase_activity.h"
#include "game/economy/currency_helper.h"
#include "game/events/game_events_manager.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/waits.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Windows
{

using namespace Bank::ProductGroups;
using Bank::UI::BaseContentGroup;
using Bank::UI::PackClick;

namespace
{

const ConsoleLogger Logger("WinBank");

std::string ClassOf(const Object& object)
{
    return SimpleClassName(typeid(object));
}

/// The sections after the first, in this order; the others are shown only when asked for.
constexpr std::array GroupsSortOrder{ProductGroupType::Diamonds, ProductGroupType::Gold,
                                     ProductGroupType::MergeGameItemsShop, ProductGroupType::LootBoxes,
                                     ProductGroupType::DailyDeals};

// Preferred height of the spacer when the panels start to appear; it shrinks to SpacerRest, so
// what lies below it slides up by 210.
constexpr float SpacerStart = 250;
/// Also the distance that a scroll keeps above its target panel.
constexpr float SpacerRest = 40;
constexpr float AppearSeconds = 0.5F;
constexpr float ScrollSeconds = 0.4F;
constexpr const char* LootBoxScene = "lootbox_opening";

} // namespace

// Members listed as optional may be left unset, and the code tests them before use. scrollRect and
// contentGroupTemplates are not in that list, so a new optional widget needs both an entry there
// and a null test.
void WinBank::Describe(Type<WinBank>& type)
{
    type.Base<WindowAbstract>()
        .Field("scrollRect", &WinBank::scrollRect)
        .Field("verticalLayoutGroup", &WinBank::verticalLayoutGroup)
        .Field("spinner", &WinBank::spinner)
        .Field("energyPanel", &WinBank::energyPanel)
        .Field("eventEnergyPanel", &WinBank::eventEnergyPanel)
        .Field("spacerLayout", &WinBank::spacerLayout)
        .Field("contentCanvasGroup", &WinBank::contentCanvasGroup)
        .Field("contentGroupTemplates", &WinBank::contentGroupTemplates)
        .Property("FirstGroup", &WinBank::FirstGroup)
        .Method("TryScrollToGroup", &WinBank::TryScrollToGroup);
    References::Optional(type, {"verticalLayoutGroup", "spinner", "energyPanel", "eventEnergyPanel", "spacerLayout",
                                "contentCanvasGroup"});
}

// A stand-alone section is shown without the usual list after it, and a window opened for one
// doesn't wait for the store to initialize.
bool WinBank::IsStandAloneGroup(ProductGroupType type)
{
    return type == ProductGroupType::Energy || type == ProductGroupType::EventEnergy;
}

// Puts the pass first if it is active, then the wanted section, then the usual list unless the
// wanted section stands alone. With an active pass, Gold gives GoldenPass, Gold, Diamonds,
// MergeGameItemsShop, LootBoxes, DailyDeals, while Energy gives just GoldenPass, Energy. With
// nothing wanted the result still holds the usual list, so it is never empty and Initialize can
// take its front.
std::vector<ProductGroupType> WinBank::MakeSortOrder(std::optional<ProductGroupType> wanted, bool goldenPassActive)
{
    std::vector<ProductGroupType> order;
    // Each section once, even when it is the pass itself that was asked for.
    const auto add = [&order](ProductGroupType type) {
        if (std::ranges::find(order, type) == order.end())
        {
            order.push_back(type);
        }
    };
    if (goldenPassActive)
    {
        add(ProductGroupType::GoldenPass);
    }
    if (wanted)
    {
        add(*wanted);
        if (!IsStandAloneGroup(*wanted))
        {
            std::ranges::for_each(GroupsSortOrder, add);
        }
    }
    else
    {
        std::ranges::for_each(GroupsSortOrder, add);
    }
    return order;
}

// Prepares everything the coroutines rely on before starting one of them: the sort order, the pass
// watch and the map of templates. Panels are not built here but at least a frame later.
void WinBank::Initialize(const WindowArgs& args)
{
    _bankManager = Container::Get<Bank::IBankManager>();
    _currencyHelper = Container::Get<Helpers::ICurrencyHelper>();
    WindowAbstract::Initialize(args);
    // Without a bank no routine, listener or watch is started, which is why OnClose tests
    // _bankManager again.
    if (!_bankManager)
    {
        return;
    }

    std::optional<ProductGroupType> wanted;
    // Any other kind of argument leaves wanted empty, and the window opens with the usual list.
    if (args[0].IfEnum())
    {
        wanted = args[0].TryGet<ProductGroupType>();
    }

    // The energy counter is the one that the player spends where the shop was opened, or the one it was opened for.
    const auto* events = Container::TryGet<GameEvents::IGameEventsManager>();
    // A running event wins even when the window was opened for plain Energy; without an events
    // manager the wanted section alone decides.
    const bool eventEnergy = (events && events->CurrentEventInfo()) || wanted == ProductGroupType::EventEnergy;
    if (energyPanel)
    {
        energyPanel->SetActive(!eventEnergy);
    }
    if (eventEnergyPanel)
    {
        eventEnergyPanel->SetActive(eventEnergy);
    }
    // The order is worked out once. A pass that stops being on sale later is not taken out of it;
    // passWatch has its panel hidden instead.
    _sortOrder = MakeSortOrder(wanted, Bank::PassOnSale(_bankManager.Get()));
    passWatch.Start(this, _bankManager.Get(), {this, [this] { HideSoldPass(); }});
    if (!wanted)
    {
        wanted = _sortOrder.front();
    }
    firstGroup = wanted;
    // Indexes the templates by section and hides them until BuildNextPanel puts them to use. If
    // two templates share a section, the later one is used and the earlier one stays hidden.
    for (const auto& panel : contentGroupTemplates)
    {
        if (panel)
        {
            _templatesContentGroups[panel->GroupType()] = panel;
            panel->GetNode().SetActive(false);
        }
    }

    // By now wanted is set in any case, either from the argument or from the front of the order,
    // so the dereference is valid.
    if (!IsStandAloneGroup(*wanted) && !_bankManager->Initialized())
    {
        if (spinner)
        {
            spinner->Show();
        }
        StartRoutine(this, InitStoreAsync());
    }
    else
    {
        if (spinner)
        {
            spinner->Hide();
        }
        StartRoutine(this, BuildPanelsAsync());
    }
}

// Starts the store and leaves the rest to OnStoreInitCompleted. _bankInitFlag is true from just
// before the listener is added until the answer arrives, and OnClose uses it to tell whether there
// is a listener to remove.
Routine<> WinBank::InitStoreAsync()
{
    if (_bankInitFlag)
    {
        co_return;
    }
    co_await NextFrame();
    _bankInitFlag = true;
    // The listener goes in before InitStore is called, so an answer given during that call is not
    // missed.
    _bankManager->OnStoreInitCompleted.AddListener(this, &WinBank::OnStoreInitCompleted);
    _bankManager->InitStore();
}

// Ends the wait begun by InitStoreAsync. The flag is cleared and the listener removed on both
// outcomes; after a failure no panels are built and the bank shows its error window.
void WinBank::OnStoreInitCompleted(bool initialized)
{
    if (spinner)
    {
        spinner->Hide();
    }
    _bankInitFlag = false;
    _bankManager->OnStoreInitCompleted.RemoveListener(this, &WinBank::OnStoreInitCompleted, true);
    if (initialized)
    {
        StartRoutine(this, BuildPanelsAsync());
    }
    else
    {
        _bankManager->ShowInitErrorWindow();
    }
}

// Fills the list in two phases split by `appearing`. Up to the point where the viewport is full
// the loop runs without giving up the frame; after that each built panel is followed by a wait.
Routine<> WinBank::BuildPanelsAsync()
{
    co_await NextFrame();
    if (!scrollRect || !scrollRect->Content())
    {
        co_return;
    }
    // Building every section at once takes longer than a frame. Those that the list shows at first are built
    // together and start to appear; the rest, below them, one a frame, long before a scroll can reach them.
    pendingPanels.assign(_sortOrder.begin(), _sortOrder.end());
    const float visible = scrollRect->Viewport().Size().y;
    const float spacing = verticalLayoutGroup ? verticalLayoutGroup->Spacing() : 0;
    // Starts from the spacer's final height, since the spacer takes up room too. With a viewport
    // of 1000, a spacing of 20 and panels of 400, the sum goes 40, 460, 880, 1300, so three panels
    // are built before the list starts to appear.
    float filled = SpacerRest;
    bool appearing = false;
    // The queue is tested again after every wait because BuildPendingPanels may have emptied it in
    // the meantime; the loop then simply ends.
    while (!pendingPanels.empty())
    {
        BaseContentGroup* panel = BuildNextPanel();
        if (!panel)
        {
            // A section that can't be shown adds no height and costs no frame.
            continue;
        }
        if (appearing)
        {
            co_await NextFrame();
            continue;
        }
        // A panel's height comes from its layout, which the frame would run on the list anyway.
        Layout::RebuildNow(*scrollRect->Content());
        filled += RectTransform::Of(&panel->GetNode())->Size().y + spacing;
        if (filled >= visible)
        {
            appearing = true;
            StartAppearing();
            co_await NextFrame();
        }
    }
    // The sections ran out before filling the viewport. The fit is measured first, because
    // StartAppearing sets the spacer to its tall starting height, which would hide part of the
    // unused room.
    if (!appearing)
    {
        FitToContent();
        StartAppearing();
    }
}

// Shrinks the window by the height its content leaves free. With a viewport of 1000, content of
// 600 and a window of 1200, unused is 400 and the window becomes 800 high. Content that fills the
// viewport leaves the size alone.
void WinBank::FitToContent()
{
    // A shop of one short section, such as the energy alone, loses the empty part of its list rather than show it.
    Layout::RebuildNow(*scrollRect->Content());
    const float unused = scrollRect->Viewport().Size().y - scrollRect->Content()->Size().y;
    if (RectTransform* window = RectTransform::Of(&GetNode()); window && unused > 0)
    {
        window->SetSizeAlong(1, window->Size().y - unused);
        Layout::RebuildNow(*window);
    }
}

// Takes one section off the queue and shows it if it can. The type is popped before the checks, so
// a refused section is not tried again and the loops that call this always advance. A null result
// means that this section was skipped, not that the queue is empty.
BaseContentGroup* WinBank::BuildNextPanel()
{
    const ProductGroupType type = pendingPanels.front();
    pendingPanels.pop_front();
    RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    IProductGroup* group = _bankManager->TryGetProductGroup<IProductGroup>(type, true);
    const auto found = _templatesContentGroups.find(type);
    if (!content || !group || !group->IsActive() || found == _templatesContentGroups.end() || !found->second ||
        _activeProductGroups.contains(type))
    {
        return nullptr;
    }
    // Each section is shown once, so its template itself takes its place in the column.
    Node& node = found->second->GetNode();
    // Panels join the column in the order they are built, so the queue's order is the order on
    // screen.
    node.SetParent(&content->GetNode(), false);
    node.SetActive(true);
    auto* panel = found->second.Get();
    panel->Init(*_bankManager, Locale(), group->Items(), PackClick(this, &WinBank::OnClick));
    // From here on Panel finds the section, and the check above refuses to build it a second time.
    _activeProductGroups[type] = panel;
    return panel;
}

// Builds everything left within the current frame, trading a longer frame for final positions.
// BuildPanelsAsync finds the queue empty when it resumes.
void WinBank::BuildPendingPanels()
{
    while (!pendingPanels.empty())
    {
        BuildNextPanel();
    }
}

void WinBank::StartAppearing()
{
    // Applied at once, so the new panels aren't seen opaque and in their final place before the
    // tween's first step.
    SetAppearProgress(0);
    appearTween =
        Tween::Value(this, 0.0F, 1.0F, AppearSeconds, {this, &WinBank::SetAppearProgress}).Ease(Ease::OutCubic);
}

// Maps progress 0 to 1 onto the spacer's height and the content's opacity. At 0.5 the spacer is
// 250 - 210 * 0.5 = 145 high and the alpha is 0.5.
void WinBank::SetAppearProgress(float progress)
{
    if (spacerLayout)
    {
        spacerLayout->SetPreferredHeight(SpacerStart + (SpacerRest - SpacerStart) * progress);
    }
    if (contentCanvasGroup)
    {
        contentCanvasGroup->SetAlpha(progress);
    }
}

BaseContentGroup* WinBank::Panel(ProductGroupType type) const
{
    const auto found = _activeProductGroups.find(type);
    return found == _activeProductGroups.end() ? nullptr : found->second.Get();
}

// Finds the panel's top by adding up the children above it, then tweens the scroll to it. It also
// returns true when the content is shorter than the viewport and there is nothing to scroll. False
// means that the section has no panel or that no valid target was found, for example because its
// panel is hidden.
bool WinBank::TryScrollToGroup(ProductGroupType type)
{
    if (!Panel(type))
    {
        // A section still to come is wanted now, and those above it give its place.
        BuildPendingPanels();
        if (scrollRect && scrollRect->Content())
        {
            Layout::RebuildNow(*scrollRect->Content());
        }
    }
    BaseContentGroup* panel = Panel(type);
    RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!panel || !content)
    {
        return false;
    }
    // Stops an earlier scroll, which would otherwise keep writing the same position as the new
    // one.
    scrollTween.Cancel();

    const float spacing = verticalLayoutGroup ? verticalLayoutGroup->Spacing() : 0;
    float y = 0;
    std::optional<float> target;
    bool first = true;
    for (Node* child : content->GetNode().Children())
    {
        auto* rect = child->GetComponent<RectTransform>();
        // Inactive children, such as a hidden pass panel, are left out of the sum and get no
        // spacing.
        if (!child->ActiveSelf() || !rect)
        {
            continue;
        }
        y += first ? 0 : spacing;
        first = false;
        if (child == &panel->GetNode())
        {
            target = y - SpacerRest;
            break;
        }
        y += rect->Size().y;
    }
    if (!target || *target < 0)
    {
        Logger.ErrorFormat("{0}. Target group {1} is not found", "TryScrollToGroup", type);
        return false;
    }
    const float visible = scrollRect->Viewport().Size().y;
    const float height = content->Size().y;
    if (height < visible)
    {
        return true;
    }
    const float range = height - visible;
    // Turns a distance from the top into a normalized position, where 1 is the top and 0 the
    // bottom. With content of 2000 and a viewport of 1000, range is 1000, and a target of 540
    // gives 0.46. A target at or beyond range goes to the bottom; that branch also avoids dividing
    // by zero when the content is exactly as high as the viewport.
    const float end = *target < range ? (range - *target) / range : 0;
    scrollTween = Tween::Value(this, scrollRect->VerticalNormalizedPosition(), end, ScrollSeconds,
                               {this, [this](float value) { scrollRect->SetVerticalNormalizedPosition(value); }})
                      .Ease(Ease::InCubic);
    return true;
}

// Called by passWatch and by OnClick, and does nothing while the pass is on sale or has no panel.
// The panel is only deactivated and stays in _activeProductGroups, so the section isn't built
// again.
void WinBank::HideSoldPass()
{
    if (BaseContentGroup* panel = Panel(ProductGroupType::GoldenPass); panel && !Bank::PassOnSale(_bankManager.Get()))
    {
        panel->GetNode().SetActive(false);
    }
}

// Queued panels count as animation because the list is still growing while they wait.
bool WinBank::IsAnimating() const
{
    return appearTween.IsActive() || scrollTween.IsActive() || !pendingPanels.empty();
}

// Tries the pack's possible interfaces in turn, and the first match decides how it is paid for. A
// tap that arrives during an animation is dropped without a call to purchaseResult.
void WinBank::OnClick(std::shared_ptr<IContent> packContent, Callback<void(bool)> purchaseResult)
{
    if (IsAnimating() || !packContent)
    {
        return;
    }
    Audio::SoundPlayer::PlayOnce("preload:menu_click");

    if (auto store = std::dynamic_pointer_cast<IStoreContent>(packContent))
    {
        BuyStoreContent(std::move(store), std::move(purchaseResult), {this, [this] { Close(); }});
        return;
    }
    if (auto reward = std::dynamic_pointer_cast<IRewardContent>(packContent))
    {
        // A counted pack that is used up sells nothing more today, whatever its view shows.
        const auto count = _bankManager->TryGetAmount(reward->AmountKey());
        // No value means that the pack has no counter and so no daily limit; a count of 0 refuses
        // the purchase.
        if (count && *count < 1)
        {
            purchaseResult(false);
            return;
        }
        if (reward->Advertised())
        {
            auto* ads = Container::TryGet<Ads::IGameAdManager>();
            if (!ads)
            {
                purchaseResult(false);
                return;
            }
            // Not owned by the window: a video watched to its end after the window has gone has still been earned.
            ads->ShowRewardedVideoAd(reward->Name(), [reward, purchaseResult,
                                                      window = Ref<WinBank>(this)](bool watched) {
                // The services are looked up again here rather than read from the window's
                // members, because the window may be gone by the time the video ends.
                auto* bank = Container::TryGet<Bank::IBankManager>();
                auto* currencyHelper = Container::TryGet<Helpers::ICurrencyHelper>();
                if (!watched || !bank || !currencyHelper)
                {
                    purchaseResult(false);
                    return;
                }
                // Another tap may have had its video paid while this one played, and used the day's last one up.
                if (const auto count = bank->TryGetAmount(reward->AmountKey()); count && *count < 1)
                {
                    Logger.WarningFormat("OnClick. The pack {0} was used up while its video played", reward->Name());
                    purchaseResult(false);
                    return;
                }
                if (Grant(reward, *currencyHelper, *bank) && window)
                {
                    window->Close();
                }
                purchaseResult(true);
            });
            return;
        }
        const std::optional<CurrencyValue> price = reward->GetPrice();
        if (!price)
        {
            Logger.ErrorFormat("OnClick. The pack {0} has no price", reward->Name());
            purchaseResult(false);
            return;
        }
        {
            // The price, the pack's contents and its counter are stored together or not at all.
            const TransactionScope transaction;
            // The cast comes before the minus, so the negation is done in signed 64-bit
            // arithmetic: a price of 100 is passed as -100.
            if (_currencyHelper->ModifyCurrency(price->Currency, -static_cast<std::int64_t>(price->Value),
                                                reward->Name()))
            {
                if (Grant(reward, *_currencyHelper, *_bankManager))
                {
                    Close();
                }
                purchaseResult(true);
                return;
            }
        }
        // Reached when the currency could not be taken. The block above has closed its transaction
        // by then, so opening another window is not part of it.
        Helpers::OpenShopOrRefuse(price->Currency, true);
        return;
    }
    if (auto pass = std::dynamic_pointer_cast<IGoldPassContent>(packContent))
    {
        // Bought or ended since its panel was shown: a purchase now would take the money for nothing.
        if (!Bank::PassOnSale(_bankManager.Get()))
        {
            HideSoldPass();
            purchaseResult(false);
            return;
        }
        const Ref<GameEvents::IGameEventGoldenPassInfo> event = pass->EventInfo();
        // The pass is bought through its store content. The event is captured by reference and
        // tested again, since it may have ended while the purchase was running.
        BuyStoreContent(pass->StoreContent(), std::move(purchaseResult), {this, [this, event] {
                                                                              // The bank marks it paid at the
                                                                              // end of every purchase of it.
                                                                              if (event && !event->Paid())
                                                                              {
                                                                                  event->Purchase();
                                                                              }
                                                                              Close();
                                                                          }});
        return;
    }
    if (auto offer = std::dynamic_pointer_cast<MergeGameContent>(packContent))
    {
        auto* shop =
            _bankManager->TryGetProductGroup<IMergeGameItemsShopGroup>(ProductGroupType::MergeGameItemsShop, true);
        if (!shop)
        {
            return;
        }
        // What the purchase writes, the item on the stack and the stock, is stored with the payment.
        const Ref<IMergeGameItemsShopGroup> shopRef = shop;
        // The callback captures the shop and the offer but not the window, so it doesn't depend on
        // the window staying open. Unlike the other purchases, a success here doesn't close it.
        _currencyHelper->Pay(
            offer->Currency(), offer->Price(),
            [shopRef, offer, purchaseResult](bool paid) {
                if (paid && shopRef)
                {
                    shopRef->Purchase(*offer);
                }
                purchaseResult(paid && shopRef);
            },
            false, "mg_shop_item");
        return;
    }
    Logger.ErrorFormat("{0}. Incorrect pack type {1}", "OnClick", ClassOf(*packContent));
}

// Runs a store purchase as its own activity. It is added to `activities` before it starts, so a
// reference remains after this method returns.
void WinBank::BuyStoreContent(std::shared_ptr<IStoreContent> content, Callback<void(bool)> purchaseResult,
                              Callback<void()> onSuccess)
{
    auto activity = std::make_shared<Bank::PurchaseActivity>();
    activities.push_back(activity);
    // onSuccess runs before purchaseResult, so an event's pass is already marked as paid when the
    // pack's view hears of the purchase.
    activity->Start(std::move(content), [onSuccess, purchaseResult](bool bought) {
        if (bought)
        {
            onSuccess();
        }
        purchaseResult(bought);
    });
}

// Hands out the reward and updates the pack's counter. It uses nothing of a window, so the video's
// callback can call it after the window has closed. The result is true for an uncounted pack and
// otherwise comes from ModifyAmount; OnClick closes the window on true.
bool WinBank::Grant(const std::shared_ptr<IRewardContent>& content, Helpers::ICurrencyHelper& currencyHelper,
                    Bank::IBankManager& bankManager)
{
    auto* messages = Container::TryGet<ILocationMessageDispatcher>();
    if (messages)
    {
        messages->SendMessage(LootBoxScene, PurchaseMessageName);
    }
    const Ref<ILocationMessageDispatcher> dispatcher = messages;
    // Joins the reward and the counter change. The video path has no transaction of its own around
    // this call, whereas the currency path already holds one that includes the price.
    const TransactionScope transaction;
    currencyHelper.Reward(content->Reward(), [dispatcher] {
        if (dispatcher)
        {
            dispatcher->CancelMessage(LootBoxScene, PurchaseMessageName);
        }
    });
    const bool counted = !content->AmountKey().empty();
    return !counted || bankManager.ModifyAmount(content->AmountKey(), content->AmountModificator());
}

// Detaches the window from what could still call it: the pass watch, the scroll tween and, while
// the store's answer is pending, the bank's event. A video in progress is left to finish and grant
// its reward.
void WinBank::OnClose(bool forced)
{
    WindowAbstract::OnClose(forced);
    passWatch.Stop();
    if (_bankInitFlag && _bankManager)
    {
        _bankManager->OnStoreInitCompleted.RemoveListener(this, &WinBank::OnStoreInitCompleted, true);
    }
    scrollTween.Cancel();
}

} // namespace Game::Windows
