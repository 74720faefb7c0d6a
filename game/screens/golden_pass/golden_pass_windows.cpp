#include "game/screens/golden_pass/golden_pass_windows.h"

#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/store/in_app_product.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/bank/pass_sale.h"
#include "game/bank/purchase_activity.h"
#include "game/data/tools.h"
#include "game/economy/bank_manager.h"
#include "game/events/golden_pass/golden_pass_widgets.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "game/ui/rewards/rewards_panel.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Windows
{
namespace
{

using GameEvents::IGameEventGoldenPassInfo;

// The opening pulse shrinks the whole window to 95% in 0.15 seconds and brings it back.
constexpr float PulseScale = 0.95f;
constexpr float PulseSeconds = 0.15f;
constexpr float ScrollSeconds = 0.5f;
/// Rows built in each frame after the first, besides any that came into view.
constexpr int RowsAheadPerFrame = 2;

void SetActive(Component* component, bool value)
{
    // A null component is skipped, so callers can pass `Get()` of a reference that may be empty.
    if (component)
    {
        component->GetNode().SetActive(value);
    }
}

/// Written as a float; a position written as a double by an older build reads as well.
float SavedScrollPosition()
{
    // With nothing saved the answer is 1, the top of the list. A negative value is a marker and no
    // position: `RestoreScroll` then picks the place itself.
    return DataAccess::Instance()->GlobalValueGetAs<float>(WinGoldenPass::ScrollPositionValueName, 1.0f);
}

void SaveScrollPosition(float value)
{
    DataAccess::Instance()->GlobalValueSet(WinGoldenPass::ScrollPositionValueName, DbValue(value));
}

float Height(const RectTransform& rect)
{
    return rect.LocalRect().height;
}

/// An empty node that the layout gives the same place as `shape`.
Node& MakeStandIn(const RectTransform& shape, RectTransform* parent)
{
    Node& node = Node::Create("StandIn", &parent->GetNode());
    node.SetLocalScale(shape.GetNode().LocalScale());
    auto& rect = node.AddComponent<RectTransform>();
    rect.SetAnchors(shape.AnchorMin(), shape.AnchorMax());
    rect.SetPivot(shape.Pivot());
    rect.SetSizeDelta(shape.SizeDelta());
    auto& element = node.AddComponent<LayoutElement>();
    const LayoutSizes width = Layout::SizesOf(shape, 0);
    const LayoutSizes height = Layout::SizesOf(shape, 1);
    element.SetMinSize({width.min, height.min});
    element.SetPreferredSize({width.preferred, height.preferred});
    element.SetFlexibleSize({width.flexible, height.flexible});
    return node;
}

} // namespace

void GoldenPassCountdown::Start(WindowAbstract& owner, IGameEventGoldenPassInfo& pass, Text* shown)
{
    window = &owner;
    info = &pass;
    text = shown;
    pass.TimerUpdateEvent().AddListener(this, &GoldenPassCountdown::Update);
    pass.TimerFinishEvent().AddListener(this, &GoldenPassCountdown::OnFinish);
    listening = true;
    // Shows the time at once, without waiting for the first timer update.
    Update(pass.CurTime());
}

void GoldenPassCountdown::Stop()
{
    // Clearing the flag as it is read makes a second call, or a call before `Start`, do nothing.
    // `Initialize` can throw before the countdown starts, and then there are no listeners to
    // remove.
    if (!std::exchange(listening, false))
    {
        return;
    }
    if (IGameEventGoldenPassInfo* pass = info.Get())
    {
        pass->TimerUpdateEvent().RemoveListener(this, &GoldenPassCountdown::Update, true);
        pass->TimerFinishEvent().RemoveListener(this, &GoldenPassCountdown::OnFinish, true);
    }
}

void GoldenPassCountdown::Update(TimeSpan time)
{
    if (Text* shown = text.Get())
    {
        // Time already overrun is shown as zero, not as a negative time.
        shown->SetText(Helpers::Tools::TimeToString(std::max(0.0f, static_cast<float>(time.TotalSeconds()))));
    }
}

void GoldenPassCountdown::OnFinish()
{
    if (WindowAbstract* owner = window.Get())
    {
        // The window is not closed from inside the timer's own event, which is still being raised
        // here; the routine closes it a frame later.
        StartRoutine(owner, CloseNextFrame());
    }
}

Routine<> GoldenPassCountdown::CloseNextFrame()
{
    co_await NextFrame();
    // The window is looked up again, since it may have gone during the frame that was waited for.
    if (WindowAbstract* owner = window.Get())
    {
        owner->Close();
    }
}

void WinGoldenPass::Describe(Type<WinGoldenPass>& type)
{
    // The two click handlers are registered by name as well as being attached in code by
    // `Initialize` and `BuildRow`, so renaming one means changing its string here too.
    type.Base<WindowAbstract>()
        .Field("timerText", &WinGoldenPass::timerText)
        .Field("progressPanel", &WinGoldenPass::progressPanel)
        .Field("progressSlider", &WinGoldenPass::progressSlider)
        .Field("progressText", &WinGoldenPass::progressText)
        .Field("indexText", &WinGoldenPass::indexText)
        .Field("btnInfo", &WinGoldenPass::btnInfo)
        .Field("btnActivate", &WinGoldenPass::btnActivate)
        .Field("itemsScrollRect", &WinGoldenPass::itemsScrollRect)
        .Field("itemsContent", &WinGoldenPass::itemsContent)
        .Field("itemTemplate", &WinGoldenPass::itemTemplate)
        .Method("OnActivateClick", &WinGoldenPass::OnActivateClick)
        .Method("OnClaimItemClick", &WinGoldenPass::OnClaimItemClick);
}

std::vector<ResourceSystem::ResourceLoadTask> WinGoldenPass::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, SpritesGroup, this}};
}

// Walks from the item last shown to the current one. With costs 10, 20 and 30, last shown at item
// 0 with 4 keys and now at item 2 with 5 keys, the steps are 4 to 10 of 10, 0 to 20 of 20 and 0 to
// 5 of 30. Progress inside a single item gives no steps, and an empty track gives none either when
// the handled index is 0.
std::vector<WinGoldenPass::AnimData> WinGoldenPass::ProgressSteps(const IGameEventGoldenPassInfo& info)
{
    const auto& track = info.Items();
    const int count = static_cast<int>(track.size());
    // On a completed track the current index is past the end, so the walk is held to the last item
    // that exists.
    const int last = std::min(info.CurItemIndex(), count - 1);
    const int handled = info.HandledItemIndex();
    std::vector<AnimData> found;
    if (handled >= last)
    {
        return found;
    }
    for (int index = handled; index <= last; ++index)
    {
        const int total = track[index].RequireKeys;
        // Just the first step resumes from keys already shown; the items after it start empty.
        const int from = index == handled ? info.HandledKeys() : 0;
        // Past the last item `Keys` is the surplus, not the progress in it.
        const bool filled = index < last || info.CurItemIndex() >= count;
        const int to = filled ? total : std::min(info.Keys(), total);
        found.push_back({index, from, to, total});
    }
    return found;
}

void WinGoldenPass::Initialize(const WindowArgs& args)
{
    // The cast gives null for an object of another type as well as for no object, so both end in
    // the exception below.
    info = dynamic_cast<IGameEventGoldenPassInfo*>(args[0].IfObject());
    if (!info)
    {
        throw std::invalid_argument("WinGoldenPass needs the pass's info");
    }
    countdown.Start(*this, *info, timerText.Get());
    btnInfo->OnClick.AddListener(
        this, [] { Container::Get<OrvelEngine::Windows::IWindowsManager>()->OpenWindow("WinGoldenPassHelp"); });
    if (info->Paid())
    {
        SetActive(btnActivate.Get(), false);
    }
    else
    {
        btnActivate->OnClick.AddListener(this, &WinGoldenPass::OnActivateClick);
        // A pending purchase that the store completes while the track is open pays the pass behind it.
        passWatch.Start(this, Container::TryGet<Bank::IBankManager>(), {this, [this] {
                                                                            // A sale can also end without a payment, so the rows
                                                                            // are unlocked only if the pass is now paid.
                                                                            if (info && info->Paid())
                                                                            {
                                                                                OnPurchased();
                                                                            }
                                                                        }});
    }

    // The steps must be taken before `ResetHandledKeys`, which moves the point they start from.
    // With no steps there is no animation to mark the progress as shown, so that is done here.
    steps = ProgressSteps(*info);
    if (steps.empty())
    {
        info->ResetHandledKeys();
    }
    // Rows from the first animated item on start as not reached, even if the pass is already past
    // them; `OnStepEnd` lights them as their steps fill. Without steps the limit is out of the way
    // and the current index alone decides.
    const int threshold = steps.empty() ? std::numeric_limits<int>::max() : steps.front().index;

    // Building every row at once takes longer than a frame. The first row gives the size of a stand-in for each of
    // the others, so that the list is laid out and scrolled as it will stay; the rows in view replace theirs now, and
    // the rest over the next frames, nearest the view first, before any can scroll into it.
    const int count = static_cast<int>(info->Items().size());
    items.assign(count, nullptr);
    standIns.assign(count, nullptr);
    reached.assign(count, false);
    for (int index = 0; index < count; ++index)
    {
        reached[index] = index < threshold && index < info->CurItemIndex();
    }
    if (count > 0)
    {
        BuildRow(0);
        const RectTransform& shape = *RectTransform::Of(&items[0]->GetNode());
        for (int index = 1; index < count; ++index)
        {
            standIns[index] = &MakeStandIn(shape, itemsContent.Get());
        }
    }
    // The heights and bounds read below, by the scrolling and by `BuildRows`, exist only after
    // this layout pass.
    Layout::RebuildNow(*itemsContent);

    if (!steps.empty())
    {
        // Runs before the remaining rows are built: it turns interaction off, and `BuildRow`
        // passes that on to rows made while the animation plays.
        DoAnimation();
    }
    else
    {
        ShowCurrentItem();
        RestoreScroll();
        animationHandler.RegisterEx(
            Tween::Scale(&GetNode(), PulseScale, PulseSeconds).Ease(Platform::Ease::InSine).PingPong(1));
    }
    // The scroll position is set by now, so the rows built at once are the ones the player sees
    // first. The handle is kept so that `OnClose` can stop the rest.
    if (BuildRows(0))
    {
        building = StartRoutine(this, BuildRowsAhead());
    }
}

void WinGoldenPass::BuildRow(int index)
{
    Node& node = itemTemplate->Instantiate(&itemsContent->GetNode());
    if (Node* standIn = standIns[index].Get())
    {
        node.SetSiblingIndex(standIn->SiblingIndex());
        standIn->Destroy();
        // An empty entry is how `BuildRows` knows that this item needs no more work.
        standIns[index] = nullptr;
    }
    auto* row = node.GetComponent<GameEvents::GoldenPassItem>();
    const auto& marks = info->ItemsState();
    const std::vector<bool> claimed{marks[IGameEventGoldenPassInfo::FreeTrack][index] != 0,
                                    marks[IGameEventGoldenPassInfo::PaidTrack][index] != 0};
    row->Initialize(info->Items()[index], index, claimed, reached[index], !info->Paid());
    row->OnClaimClick.AddListener(this, &WinGoldenPass::OnClaimItemClick);
    // A row built during the progress animation must be as locked as those that `SetInteractable`
    // has already reached.
    if (!interactable)
    {
        row->SetInteractable(false);
    }
    items[index] = row;
}

bool WinGoldenPass::BuildRows(int ahead)
{
    const RectTransform& viewport = itemsScrollRect->Viewport();
    const Rect view = viewport.LocalRect();
    std::vector<std::pair<float, int>> left;
    for (int index = 0; index < static_cast<int>(standIns.size()); ++index)
    {
        if (Node* standIn = standIns[index].Get())
        {
            // Bounds are taken in the viewport's own space, so they follow the current scroll and
            // can be compared with its rectangle directly.
            const Rect bounds = standIn->GetComponent<RectTransform>()->BoundsIn(viewport.GetNode());
            if (bounds.Overlaps(view))
            {
                BuildRow(index);
            }
            else
            {
                // The distance runs from centre to centre and only vertically, as the list scrolls
                // that way.
                left.emplace_back(std::abs(bounds.Center().y - view.Center().y), index);
            }
        }
    }
    // Pairs sort by distance and then by index, so of two rows equally far away the one higher in
    // the list is built first.
    std::ranges::sort(left);
    const int built = std::min(ahead, static_cast<int>(left.size()));
    for (int next = 0; next < built; ++next)
    {
        BuildRow(left[next].second);
    }
    // With five rows out of view and `ahead` at 2, two are built and the answer is true; with two
    // or fewer left it is false. With `ahead` at 0 only the rows in view are built.
    return static_cast<int>(left.size()) > built;
}

Routine<> WinGoldenPass::BuildRowsAhead()
{
    // Waits first, because `Initialize` has already built the visible rows in this frame. Twenty
    // waiting rows take ten frames at two a frame, fewer if scrolling brings some into view.
    do
    {
        co_await NextFrame();
    } while (BuildRows(RowsAheadPerFrame));
}

void WinGoldenPass::ShowProgress(int index, float keys, int total)
{
    // Items are counted from 0 in the code and from 1 on the screen.
    indexText->SetText(Helpers::Tools::NumberToString(index + 1));
    // An item that costs nothing shows a full bar instead of dividing by zero. The value is set
    // without notifying, since this is display and not input.
    progressSlider->SetValueWithoutNotify(total > 0 ? keys / static_cast<float>(total) : 1.0f);
    // The bar follows the fraction while the text drops it: at 3.7 of 10 keys the bar stands at
    // 0.37 and the text says 3.
    progressText->SetText(Format(Locale()->GetString("KEYS_INFO"), static_cast<int>(keys), total));
}

void WinGoldenPass::ShowCurrentItem()
{
    const int index = info->CurItemIndex();
    // Past the last item there is no cost to show progress against, and reading the item list at
    // this index would run off its end.
    if (index >= static_cast<int>(info->Items().size()))
    {
        progressPanel->SetActive(false);
        return;
    }
    ShowProgress(index, static_cast<float>(info->Keys()), info->Items()[index].RequireKeys);
}

// Scrolls to the saved position, or, if the marker -1 was saved, centres the first item before the
// current one that still has an unclaimed reward. With none unclaimed it centres the current item.
// Normalized positions run from 1 at the top to 0 at the bottom.
void WinGoldenPass::RestoreScroll()
{
    float position = SavedScrollPosition();
    if (position < 0)
    {
        const int count = static_cast<int>(info->Items().size());
        const auto& marks = info->ItemsState();
        int first = info->CurItemIndex();
        for (int index = 0; index < info->CurItemIndex(); ++index)
        {
            // An item is passed over only when both its free and its paid reward are marked as
            // claimed.
            if (marks[IGameEventGoldenPassInfo::FreeTrack][index] == 0 ||
                marks[IGameEventGoldenPassInfo::PaidTrack][index] == 0)
            {
                first = index;
                break;
            }
        }
        const float content = Height(*itemsContent);
        const float visible =
            content > 0 ? Height(itemsScrollRect->Viewport()) / content * static_cast<float>(count) : 0.0f;
        // Measured in rows. With 20 rows, 6 of them visible, and item 9 wanted, 9 - 3 + 0.5 leaves
        // 6.5 rows above the view out of 14 that can be hidden, so the position is 1 - 6.5 / 14,
        // about 0.54. Item 1 would give -1.5, which is raised to 0, the top.
        const float top = std::max(static_cast<float>(first) - visible / 2 + 0.5f, 0.0f);
        const float range = static_cast<float>(count) - visible;
        // Items near the end stop at the bottom. The test also catches a list that fits the view
        // whole, where the range is zero or negative and must not be divided by.
        position = top >= range ? 0.0f : 1.0f - top / range;
    }
    itemsScrollRect->SetVerticalNormalizedPosition(position);
}

void WinGoldenPass::SetInteractable(bool value)
{
    // Remembered for the rows that do not exist yet; the loop below can reach only those already
    // built.
    interactable = value;
    btnInfo->SetInteractable(value);
    btnActivate->SetInteractable(value);
    itemsScrollRect->SetEnabled(value);
    for (const auto& row : items)
    {
        if (row)
        {
            row->SetInteractable(value);
        }
    }
}

void WinGoldenPass::DoAnimation()
{
    SetInteractable(false);
    // The steps then chain themselves: the end of one fill starts the next. There must be at least
    // one step, which `Initialize` checks.
    PlayStep(0);
}

void WinGoldenPass::PlayStep(std::size_t step)
{
    const AnimData data = steps[step];
    const float viewport = Height(itemsScrollRect->Viewport());
    const float content = Height(*itemsContent);
    const float row = items.empty() ? 0.0f : content / static_cast<float>(items.size());
    const float current = itemsScrollRect->VerticalNormalizedPosition();
    const float range = content - viewport;
    // Scrolls only if the row's lower edge is below the visible part. With rows of 100, a viewport
    // of 600 and content of 2000 at the top, item 5 ends at 600 and stays put, while item 6 ends
    // at 700 and moves the list to 300 of the 1400 that can scroll, a position of about 0.79.
    if (range > 0 && row * static_cast<float>(data.index + 1) > viewport + (1 - current) * range)
    {
        const float target = std::max(row * static_cast<float>(data.index) - viewport / 2, 0.0f);
        const float position = target >= range ? 0.0f : 1.0f - target / range;
        animationHandler.RegisterEx(
            Tween::Value(this, current, position, ScrollSeconds,
                         {this, [this](float value) { itemsScrollRect->SetVerticalNormalizedPosition(value); }})
                .Ease(Platform::Ease::InOutSine));
    }

    ShowProgress(data.index, static_cast<float>(data.from), data.total);
    // A whole item fills in one second whatever it costs, and a part takes its share: 4 to 10 of
    // 10 keys lasts 0.6 seconds. An item without a cost ends at once.
    const float seconds =
        data.total > 0 ? static_cast<float>(data.to - data.from) / static_cast<float>(data.total) : 0.0f;
    const Tween fill = Tween::Value(this, static_cast<float>(data.from), static_cast<float>(data.to), seconds,
                                    {this, [this, data](float keys) { ShowProgress(data.index, keys, data.total); }});
    // The fill's end, not the scroll's, drives the chain. The step's data is captured by value, so
    // the running fill does not depend on this call's local variable.
    animationHandler.RegisterEx(fill, {this, [this, step](int, bool forced) { OnStepEnd(step, forced); }});
}

void WinGoldenPass::OnStepEnd(std::size_t step, bool forced)
{
    // An end that was forced breaks the chain without lighting more rows, yet the progress still
    // counts as shown, so the same steps are not played at the next opening.
    if (forced)
    {
        MarkProgressShown();
        return;
    }
    const AnimData& data = steps[step];
    // The last step usually stops short of its item's cost, and such an item is not reached yet.
    if (data.to == data.total && data.index < static_cast<int>(items.size()))
    {
        // The flag is set even if the row is not built, and `BuildRow` reads it later; a row that
        // exists is lit right away.
        reached[data.index] = true;
        if (items[data.index])
        {
            items[data.index]->SetAvailable();
        }
    }
    if (step + 1 < steps.size())
    {
        PlayStep(step + 1);
        return;
    }
    SetInteractable(true);
    MarkProgressShown();
}

void WinGoldenPass::MarkProgressShown()
{
    // The pass may have ended, or gone with the game's services, while its progress still played: then there is
    // nothing left to mark, and the window closes or finishes without it.
    if (info)
    {
        info->ResetHandledKeys();
    }
}

// Claims one reward of one item: holds the currency counters, starts the icons flying, saves the
// scroll position, and only then asks the pass for the reward.
void WinGoldenPass::OnClaimItemClick(int index, bool paid)
{
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index])
    {
        return;
    }
    // The claim below may take the window or the row with it, so both are held as references that
    // can be tested afterwards.
    const Ref<WinGoldenPass> self(this);
    const Ref<GameEvents::GoldenPassItem> row = items[index];
    UI::RewardsPanel* panel =
        row->RewardsPanels()[paid ? IGameEventGoldenPassInfo::PaidTrack : IGameEventGoldenPassInfo::FreeTrack];
    auto* counters = Container::TryGet<UI::ICurrencyUIHandlersManager>();
    if (counters)
    {
        // Held back so that the counters do not jump to the new amount while the icons are still
        // on their way; they resume when the icons' animation ends.
        counters->SuspendUpdate(true);
    }
    if (panel)
    {
        // The icons land after the window may have gone.
        panel->AnimateCharging([counters = Ref<UI::ICurrencyUIHandlersManager>(counters)](bool) {
            if (counters)
            {
                counters->ResumeUpdate();
            }
        });
    }
    else if (counters)
    {
        // Without a panel there is no animation to wait for, so the hold is lifted before the
        // claim.
        counters->ResumeUpdate();
    }
    // Saved ahead of the claim, after which the window may no longer be there to ask. The next
    // opening then returns to this place, unless the window's close button replaces it with -1.
    SaveScrollPosition(itemsScrollRect->VerticalNormalizedPosition());
    if (info->ClaimItem(index, paid) && self && row)
    {
        row->Claim(paid);
    }
}

void WinGoldenPass::OnActivateClick()
{
    auto* window =
        dynamic_cast<WinGoldenPassPurchase*>(Container::Get<OrvelEngine::Windows::IWindowsManager>()->OpenWindow(
            "WinGoldenPassPurchase", {Value::OfObject(info.Get())}));
    // The purchase window may fail to open or be of another type; then there is nothing to listen
    // to.
    if (window)
    {
        window->OnPurchase.AddListener(this, &WinGoldenPass::OnPurchased);
    }
}

void WinGoldenPass::OnPurchased()
{
    // The watch has done its work once the pass is paid, whichever of the two brought the news.
    passWatch.Stop();
    // Told twice of one purchase, by its window and by the bank.
    if (btnActivate && !btnActivate->GetNode().ActiveSelf())
    {
        return;
    }
    SetActive(btnActivate.Get(), false);
    for (const auto& row : items)
    {
        if (row)
        {
            // Tells the row whether its item is already reached. Rows not built yet need nothing
            // here, as `BuildRow` asks the pass itself whether it is paid.
            row->Unlock(row->Index() < info->CurItemIndex());
        }
    }
}

void WinGoldenPass::OnClosePressed()
{
    // Closing by the button forgets the exact place, so the next opening looks for the first
    // unclaimed item. Other ways of closing leave the saved value as it is.
    SaveScrollPosition(-1);
    WindowAbstract::OnClosePressed();
}

void WinGoldenPass::OnClose(bool forced)
{
    countdown.Stop();
    passWatch.Stop();
    // The tweens and the row building both work on this window's nodes, so they are ended before
    // the base class closes it.
    animationHandler.CancelAll();
    building.Stop();
    WindowAbstract::OnClose(forced);
}

void WinGoldenPassPurchase::Describe(Type<WinGoldenPassPurchase>& type)
{
    type.Base<WindowAbstract>()
        .Field("spinner", &WinGoldenPassPurchase::spinner)
        .Field("timerText", &WinGoldenPassPurchase::timerText)
        .Field("energyBonusText", &WinGoldenPassPurchase::energyBonusText)
        .Field("btnOkCaption", &WinGoldenPassPurchase::btnOkCaption);
}

std::vector<ResourceSystem::ResourceLoadTask> WinGoldenPassPurchase::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "golden_pass_purchase_win", this}};
}

void WinGoldenPassPurchase::Initialize(const WindowArgs& args)
{
    info = dynamic_cast<IGameEventGoldenPassInfo*>(args[0].IfObject());
    if (!info)
    {
        throw std::invalid_argument("WinGoldenPassPurchase needs the pass's info");
    }
    countdown.Start(*this, *info, timerText.Get());
    energyBonusText->SetText(Format(Locale()->GetString("GOLDEN_PASS_EBONUS"), info->EnergyCapBonus()));

    bankManager = Container::TryGet<Bank::IBankManager>();
    // The price can be asked for only once the store is ready, so `SetPrice` runs as the callback
    // of this wait.
    storeWait.StartWithSpinner(this, bankManager.Get(), *spinner, *btnOk, {this, &WinGoldenPassPurchase::SetPrice});
    passWatch.Start(this, bankManager.Get(), {this, &WinGoldenPassPurchase::OnSaleEnded});
}

void WinGoldenPassPurchase::OnSaleEnded()
{
    // Paid behind the window, by a pending purchase that the store has completed: as after a purchase made here. A
    // run that has ended closes the window with its countdown.
    storeContent = nullptr;
    btnOk->GetNode().SetActive(false);
    // Payment tells a purchase from a run that merely ended. The closing check keeps `OnPurchase`
    // from being raised here for a window that is already on its way out.
    if (!IsClosing() && info && info->Paid())
    {
        Close();
        OnPurchase.Invoke();
    }
}

// Shows the price only if the product is found, active, known to the store and still on sale.
// `storeContent` stays set only in that case, and `OnOkPressed` takes it as leave to buy.
void WinGoldenPassPurchase::SetPrice()
{
    storeContent = bankManager ? bankManager->TryGetBestDealStoreProduct(info->Sku()) : nullptr;
    if (!storeContent || !storeContent->IsActive() || !storeContent->StoreProduct() ||
        !Bank::PassOnSale(bankManager.Get()))
    {
        storeContent = nullptr;
        btnOk->GetNode().SetActive(false);
        return;
    }
    storeContent->StoreProduct()->SetLocalizedPrice(*btnOkCaption);
}

void WinGoldenPassPurchase::OnOkPressed()
{
    // Bought or ended since the price was shown: a purchase now would take the money for nothing.
    if (!storeContent || !Bank::PassOnSale(bankManager.Get()))
    {
        return;
    }
    activity = std::make_shared<Bank::PurchaseActivity>();
    // The bank pays the pass when it hears of the purchase, before this; a run that has ended meanwhile is paid
    // there with its golden rewards, and gets no energy bonus here.
    activity->Start(storeContent, [pass = info, window = Ref<WinGoldenPassPurchase>(this)](bool success) {
        if (!success)
        {
            return;
        }
        // A pass that the bank has already paid is not paid a second time.
        if (pass && !pass->Paid() && pass->State() == OrvelEngine::GameEvents::EventState::Started)
        {
            pass->Purchase();
        }
        // A window that heard of the purchase from the bank first has closed already.
        if (window && !window->IsClosing())
        {
            // Closes first and raises the event second, the order that listeners of `OnPurchase`
            // are promised.
            window->Close();
            window->OnPurchase.Invoke();
        }
    });
}

void WinGoldenPassPurchase::OnClose(bool forced)
{
    storeWait.Stop();
    passWatch.Stop();
    countdown.Stop();
    WindowAbstract::OnClose(forced);
}

void WinGoldenPassIntro::Describe(Type<WinGoldenPassIntro>& type)
{
    type.Base<WinGameEventInfoAbstract>();
}

// The constructor and destructor are defined here because the header only declares
// `AtlasPicturesAhead`, and a `unique_ptr` needs the complete type to delete it.
WinGoldenPassIntro::WinGoldenPassIntro() = default;

// The track's load, as this window closes, takes what it needs of the art; the rest goes with the window.
WinGoldenPassIntro::~WinGoldenPassIntro() = default;

void WinGoldenPassIntro::OnOpenCompleted(bool forced)
{
    WinGameEventInfoAbstract::OnOpenCompleted(forced);
    // The track opens as this window closes: its template and its art are decoded now, while the player reads, so
    // that the frame that opens it only builds its rows.
    Container::Get<OrvelEngine::Windows::IWindowsManager>()->PrepareWindow("WinGoldenPass");
    // Opening more than once does not start the decoding again.
    if (!trackArt)
    {
        trackArt = std::make_unique<ResourceSystem::AtlasPicturesAhead>(std::vector<ResourceSystem::ResourceLoadTask>{
            {ResourceSystem::ResourceType::UISprite, WinGoldenPass::SpritesGroup, this}});
    }
}

void WinGoldenPassIntro::OnClose(bool forced)
{
    // The pass is taken before the base class closes the window and tested after it. A forced
    // close skips the button's action, so it does not lead on to the track.
    const Ref<GameEvents::IGameEventInfo> pass = EventInfo();
    WinGameEventInfoAbstract::OnClose(forced);
    if (!forced && pass)
    {
        pass->OnMainButtonClickAction();
    }
}

void WinGoldenPassFinished::Describe(Type<WinGoldenPassFinished>& type)
{
    type.Base<WinGameEventInfoAbstract>();
}

void WinGoldenPassHelp::Describe(Type<WinGoldenPassHelp>& type)
{
    type.Base<WindowAbstract>();
}

std::vector<ResourceSystem::ResourceLoadTask> WinGoldenPassHelp::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "golden_pass_help_win", this}};
}

// Windows are opened by name, as in `OpenWindow("WinGoldenPassHelp")`, so a new window of this
// group needs its type registered here too.
void RegisterGoldenPassWindowTypes()
{
    RegisterType<WinGoldenPass>();
    RegisterType<WinGoldenPassPurchase>();
    RegisterType<WinGoldenPassIntro>();
    RegisterType<WinGoldenPassFinished>();
    RegisterType<WinGoldenPassHelp>();
}

} // namespace Game::Windows
