/*
 * Fills leaderboard rows, works out scroll positions and animates a player's climb along a
 * horizontal strip. A row shows its medal or number on each setup, but rewrites its other texts
 * only when something they depend on has changed. The strip needs UpdateState once its entries are
 * in place: it measures them and chooses between a fixed layout and scrolling, and the focus and
 * climb methods follow that choice. During a climb the layout components are off, so that the
 * tween decides where the entries stand; they come back on after the node order has caught up. The
 * remaining cells show a prize of diamonds or a loot box.
 */
#include "game/events/leaderboards/leaderboard_widgets.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "game/data/tools.h"
#include "game/economy/player_game.h"
#include "game/economy/reward_items.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout/fitters.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Game::GameEvents::UI
{

namespace
{

constexpr int MedalPlaces = 3;
constexpr int RewardPlaces = 4;
constexpr std::uint32_t DefaultNameSpread = 999;
// Scrolling takes three quarters of the climb's time, so the view settles before the entry
// arrives: a climb of 0.6 scrolls for 0.45.
constexpr float ScrollTimeShare = 0.75f;

// A node without a RectTransform reads as 0, so the caller needs no null check.
float AnchoredX(const Node& node)
{
    const auto* rect = RectTransform::Of(&node);
    return rect ? rect->AnchoredPosition().x : 0;
}

} // namespace

// The strings, not the member names, are what is registered: "rank" is the text that shows the
// place and "Rank" the number itself, two entries that differ only in case.
void LeaderboardItemUIBase::Describe(Type<LeaderboardItemUIBase>& type)
{
    type.Base<UiComponent>()
        .Field("rank", &LeaderboardItemUIBase::rankText)
        .Field("badge", &LeaderboardItemUIBase::badge)
        .Field("playerName", &LeaderboardItemUIBase::playerName)
        .Field("score", &LeaderboardItemUIBase::score)
        .Field("raycastBlocker", &LeaderboardItemUIBase::raycastBlocker)
        .Field("content", &LeaderboardItemUIBase::content)
        .Field("curPlayerFill", &LeaderboardItemUIBase::curPlayerFill)
        .Property("IsCurrentPlayer", &LeaderboardItemUIBase::IsCurrentPlayer)
        .Property("Rank", &LeaderboardItemUIBase::Rank)
        .Method("SetVisible", &LeaderboardItemUIBase::SetVisible)
        .Method("SetRaycast", &LeaderboardItemUIBase::SetRaycast)
        .Method("FillAnim", &LeaderboardItemUIBase::FillAnim);
}

// The rect is fetched on first use and kept for later calls.
RectTransform& LeaderboardItemUIBase::Rt()
{
    if (!rt)
    {
        rt = &GetRectTransform();
    }
    return *rt;
}

void LeaderboardItemUIBase::SetVisible(bool visible)
{
    if (content)
    {
        content->SetActive(visible);
    }
}

void LeaderboardItemUIBase::SetRaycast(bool raycast)
{
    if (raycastBlocker)
    {
        raycastBlocker->SetRaycastTarget(raycast);
    }
}

// Leaves the stored rank alone: numbers counted through in an animation change the text and the
// medal, while Rank() keeps what Setup gave.
void LeaderboardItemUIBase::FillAnim(int value)
{
    if (rankText)
    {
        rankText->SetText(std::to_string(value));
    }
    ShowPlace(value);
}

// Medal and number exclude each other: place 2 turns the badge on and the text off, place 4 or 0
// does the reverse. Without a badge the number's visibility is left as it is.
void LeaderboardItemUIBase::ShowPlace(int place)
{
    if (!badge)
    {
        return;
    }
    // The medal stands in for the number.
    const bool medal = place >= 1 && place <= MedalPlaces;
    badge->GetNode().SetActive(medal);
    if (rankText)
    {
        rankText->GetNode().SetActive(!medal);
    }
    if (!medal)
    {
        return;
    }
    // A row set up again in the same place keeps the medal it shows.
    const std::string name = GetBadgeName(place);
    // The loaded sprite is tested too, because a badge can carry the right name and still have
    // nothing to show.
    if (badge->Sprite() != name || !badge->GetLoadedSprite())
    {
        badge->SetSprite(name);
    }
}

// Lower-casing comes first, so ids that differ only in case hash alike. The unsigned product may
// wrap, which the hash relies on. Changing any step would give players a different number after
// their name.
int LeaderboardItemUIBase::DefaultNameSuffix(const std::string& playerId)
{
    // FNV-1a over the lower-cased id.
    std::uint32_t hash = 2166136261u;
    for (const char character : playerId)
    {
        // tolower is defined only for values an unsigned char can hold, so a negative char has to
        // be converted first.
        hash ^= static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(character)));
        hash *= 16777619u;
    }
    return static_cast<int>(hash % DefaultNameSpread);
}

// Place 2 gives lb_place2_medal. A subclass with other art overrides this; ShowPlace asks only for
// places 1 to 3.
std::string LeaderboardItemUIBase::GetBadgeName(int place) const
{
    return "lb_place" + std::to_string(place) + "_medal";
}

// The prize is ignored here, and a subclass that shows one handles it after this call. With a null
// `playerItem` no row counts as the player's own.
void LeaderboardItemUIBase::Setup(const ILeaderboardItem& item, const ILeaderboardItem* playerItem,
                                  std::shared_ptr<Object>, const std::string& defaultName)
{
    rank = item.Rank();
    // Runs before the early return below, because a counting animation may have left another
    // number on the row and the comparison does not cover the rank.
    FillAnim(rank);
    // Rests on ranks being unique within a list, since ids are not compared.
    isCurrentPlayer = playerItem && playerItem->Rank() == item.Rank();
    // A strip or list is set up again after every score: a row whose player and score have not changed keeps its
    // texts as they are.
    const auto* player = isCurrentPlayer ? Container::TryGet<IPlayerGame>() : nullptr;
    // Read again on each setup, so a rename alone is enough to make the player's row differ from
    // what it showed.
    std::string own = player ? player->Name() : std::string();
    // Absent and empty are different here: going from no name to an empty one counts as a change.
    const auto sameText = [](const std::optional<std::string>& text, const std::optional<std::string>& shown) {
        return text.has_value() == shown.has_value() && (!text || *text == *shown);
    };
    if (shownRow && shownRow->score == item.Score() && shownRow->current == isCurrentPlayer &&
        sameText(item.PlayerId(), shownRow->playerId) && sameText(item.PlayerName(), shownRow->playerName) &&
        shownRow->ownName == own && shownRow->defaultName == defaultName)
    {
        return;
    }
    // Written over the row shown before, whose texts keep their room.
    if (!shownRow)
    {
        shownRow = ShownRow{};
    }
    // A new input to the texts below has to be recorded and compared here as well, or a change in
    // it alone would leave the old text up.
    shownRow->score = item.Score();
    shownRow->current = isCurrentPlayer;
    shownRow->playerId = item.PlayerId();
    shownRow->playerName = item.PlayerName();
    shownRow->ownName = own;
    shownRow->defaultName = defaultName;

    if (score)
    {
        score->SetText(Helpers::Tools::NumberToString(item.Score()));
    }

    std::string name;
    if (isCurrentPlayer)
    {
        const auto common = LocaleManager::Instance()->GetGroup("common", true);
        name = Format(common->GetString("LEADERBOARD_PLAYER_NAME"), own.empty() ? defaultName : own);
    }
    else
    {
        // A player without a name of their own is shown under the default one, told apart as those who kept it.
        name = item.PlayerName().value_or("");
        if (name.empty())
        {
            name = defaultName;
        }
        // Two players called "Guest" by default would look the same; with an id each gets its
        // number, such as "Guest 417". Somebody who typed the default name as their own is
        // numbered too.
        if (name == defaultName && item.PlayerId() && !item.PlayerId()->empty())
        {
            name += " " + std::to_string(DefaultNameSuffix(*item.PlayerId()));
        }
    }
    if (curPlayerFill)
    {
        // Set in both directions, since a reused row may have been the player's before.
        curPlayerFill->SetActive(isCurrentPlayer);
    }
    if (playerName)
    {
        // Names come from other players: nothing in them may act as markup.
        playerName->SetUsesMarkup(false);
        playerName->SetText(name);
    }
}

void MergeLeaderboardItemUI::Describe(Type<MergeLeaderboardItemUI>& type)
{
    type.Base<LeaderboardItemUIBase>().Field("rewardsPanel", &MergeLeaderboardItemUI::rewardsPanel);
}

// The base call may return early when its texts are unchanged, yet the prize is redone each time,
// as it is no part of that comparison.
void MergeLeaderboardItemUI::Setup(const ILeaderboardItem& item, const ILeaderboardItem* playerItem,
                                   std::shared_ptr<Object> prize, const std::string& defaultName)
{
    LeaderboardItemUIBase::Setup(item, playerItem, prize, defaultName);
    if (!rewardsPanel)
    {
        return;
    }
    // Cleared before the cast, so a null prize or one of another kind leaves the panel empty
    // instead of showing the previous box.
    rewardsPanel->Clear();
    if (auto box = std::dynamic_pointer_cast<Types::LootBoxes::ILootBox>(prize))
    {
        rewardsPanel->AddLootbox(std::move(box));
    }
}

void BoardGameLeaderboardItemUI::Describe(Type<BoardGameLeaderboardItemUI>& type)
{
    type.Base<LeaderboardItemUIBase>();
}

// Place 1 gives place1_icon; the choice between medal and number stays with the base class.
std::string BoardGameLeaderboardItemUI::GetBadgeName(int place) const
{
    return "place" + std::to_string(place) + "_icon";
}

void LeaderboardScrollView::Describe(Type<LeaderboardScrollView>& type)
{
    type.Base<DelegatedScrollView>().Method("GetCenteredPositionByIndex",
                                            &LeaderboardScrollView::GetCenteredPositionByIndex);
}

// The list scrolls vertically, so only the y part carries a position.
Vector2 LeaderboardScrollView::GetViewFrame() const
{
    return CalcViewFrame({0, NormalizedPosition()});
}

// Counts the rows that lie above the viewport when the wanted row is in its middle, then turns
// that into a share of the hidden rows. With 25 rows and room for 5, index 10 has 8 rows above it
// out of 20 hidden, which gives 0.6. Index 1 would need a negative count, is held at 0 and gives
// the top, 1.
float LeaderboardScrollView::GetCenteredPositionByIndex(int index)
{
    const float capacity = viewPortCapacity;
    const float above = std::max(static_cast<float>(index) - capacity / 2 + 0.5f, 0.0f);
    const float hidden = static_cast<float>(ListSize()) - capacity;
    // Also catches a list that fits: hidden is then zero or negative, and the division is not
    // reached.
    return above >= hidden ? 0 : 1 - above / hidden;
}

void LeaderboardItemReward::Describe(Type<LeaderboardItemReward>& type)
{
    type.Base<Component>()
        .Field("dimaondsIcon", &LeaderboardItemReward::dimaondsIcon)
        .Field("diamondsCount", &LeaderboardItemReward::diamondsCount)
        .Method("Fill", &LeaderboardItemReward::Fill);
}

// Rank 7 gives tournament_place4_reward, and a rank below 1 is treated as 1.
std::string LeaderboardItemReward::SpriteName(int rank)
{
    return "tournament_place" + std::to_string(std::clamp(rank, 1, RewardPlaces)) + "_reward";
}

// Hidden first and shown only once a diamonds item is found, so a null reward or one without
// diamonds leaves nothing of an earlier fill on screen. The first such item is taken; further ones
// are not added up.
void LeaderboardItemReward::Fill(int rank, const std::shared_ptr<Types::Reward>& reward)
{
    GetNode().SetActive(false);
    if (!reward)
    {
        return;
    }
    for (const auto& item : reward->Items())
    {
        const auto* currency = dynamic_cast<const Types::RewardItemCurrency*>(item.get());
        if (!currency || currency->CurrencyValue().Currency != CurrencyType::Diamonds)
        {
            continue;
        }
        if (dimaondsIcon)
        {
            dimaondsIcon->SetSprite(SpriteName(rank));
            dimaondsIcon->GetImage().SetPreserveAspect(true);
            // The native size is that of the sprite, so this has to follow SetSprite.
            dimaondsIcon->GetImage().SetNativeSize();
        }
        if (diamondsCount)
        {
            diamondsCount->SetText(Helpers::Tools::NumberToString(currency->Value()));
        }
        GetNode().SetActive(true);
        return;
    }
}

void HorizontalLeaderboardHandler::Describe(Type<HorizontalLeaderboardHandler>& type)
{
    type.Base<Component>()
        .Field("scrollRect", &HorizontalLeaderboardHandler::scrollRect)
        .Field("viewportLayoutGroup", &HorizontalLeaderboardHandler::viewportLayoutGroup)
        .Field("contentLayoutGroup", &HorizontalLeaderboardHandler::contentLayoutGroup)
        .Field("contentSizeFitter", &HorizontalLeaderboardHandler::contentSizeFitter)
        .Property("ScrollEnabled", &HorizontalLeaderboardHandler::ScrollEnabled)
        .Method("UpdateState", &HorizontalLeaderboardHandler::UpdateState)
        .Method("FocusOnPosition", &HorizontalLeaderboardHandler::FocusOnPosition);
}

// Starts in the fixed layout; UpdateState decides about scrolling once there are entries to
// measure.
void HorizontalLeaderboardHandler::OnCreate()
{
    _viewportRt = viewportLayoutGroup ? &viewportLayoutGroup->GetRectTransform() : nullptr;
    _contentRt = contentLayoutGroup ? &contentLayoutGroup->GetRectTransform() : nullptr;
    SetupComponents(false);
}

void HorizontalLeaderboardHandler::Initialize(std::shared_ptr<OrvelEngine::IAnimationHandler> handler)
{
    _animationHandler = std::move(handler);
}

// The viewport's layout group and the content's own fitter take turns at sizing the content: the
// first when everything fits, the second when it scrolls. With both on they would compete for the
// same rect.
void HorizontalLeaderboardHandler::SetupComponents(bool scroll)
{
    if (viewportLayoutGroup)
    {
        viewportLayoutGroup->SetEnabled(!scroll);
    }
    if (contentSizeFitter)
    {
        contentSizeFitter->SetEnabled(scroll);
    }
    if (scrollRect)
    {
        scrollRect->SetEnabled(scroll);
    }
    _scrollEnabled = scroll;
}

// Measures under the layout of the current mode, then chooses the mode afresh from the result, so
// the strip can go either way when entries come or go.
void HorizontalLeaderboardHandler::UpdateState()
{
    if (_contentRt)
    {
        // Room for a climb past every entry, taken now rather than in the move that ends with one.
        _climbers.reserve(static_cast<std::size_t>(_contentRt->GetNode().ChildCount()));
    }
    if (RectTransform* rebuilt = _scrollEnabled ? _contentRt.Get() : _viewportRt.Get())
    {
        // The widths compared below are current only after the layout has run; left to a later
        // layout pass, the comparison would use old ones.
        Layout::RebuildNow(*rebuilt);
    }
    if (_viewportRt && _contentRt)
    {
        // Content 1000 wide in a viewport of 800 scrolls; at exactly 800 it still counts as
        // fitting.
        SetupComponents(_contentRt->Size().x > _viewportRt->Size().x);
        if (_scrollEnabled)
        {
            // The fitter may have been switched on just now, so the content is laid out again
            // under it before positions are read.
            Layout::RebuildNow(*_contentRt);
        }
    }
}

void HorizontalLeaderboardHandler::FocusOnPosition(int index)
{
    if (_scrollEnabled)
    {
        SetScrollPosition(CalcNormalizedPosInScrollRect(index));
    }
}

// Gives the scroll position that centres an entry, from 0 at the start to 1 at the end. Content
// 1000 wide, a viewport of 400 and an entry centred at 500 give (500 - 200) / 600 = 0.5. An index
// outside the entries, or content that fits, gives 0.
float HorizontalLeaderboardHandler::CalcNormalizedPosInScrollRect(int index) const
{
    if (!_viewportRt || !_contentRt || index < 0 || index >= _contentRt->GetNode().ChildCount())
    {
        return 0;
    }
    const float viewport = _viewportRt->Size().x;
    const float width = _contentRt->Size().x;
    const auto& child = *RectTransform::Of(&_contentRt->GetNode().Child(index));
    if (width <= viewport)
    {
        return 0;
    }
    // The anchored position is that of the pivot: a pivot of 0.5 needs no correction, one of 0
    // adds half the width.
    const float centre = child.AnchoredPosition().x + child.Size().x * (0.5f - child.Pivot().x);
    return std::clamp((centre - viewport / 2) / (width - viewport), 0.0f, 1.0f);
}

void HorizontalLeaderboardHandler::SetScrollPosition(float x)
{
    if (scrollRect)
    {
        scrollRect->SetNormalizedPosition({x, scrollRect->VerticalNormalizedPosition()});
    }
}

// Touches only the components that the current mode uses. Those of the other mode stay off, so
// switching back on after a climb can't bring both layouts to life.
void HorizontalLeaderboardHandler::SetComponentsEnabled(bool enabled)
{
    if (_scrollEnabled)
    {
        if (contentSizeFitter)
        {
            contentSizeFitter->SetEnabled(enabled);
        }
        if (scrollRect)
        {
            scrollRect->SetEnabled(enabled);
        }
    }
    else if (viewportLayoutGroup)
    {
        viewportLayoutGroup->SetEnabled(enabled);
    }
    if (contentLayoutGroup)
    {
        contentLayoutGroup->SetEnabled(enabled);
    }
}

float HorizontalLeaderboardHandler::AnimationTime(int places)
{
    return std::min(0.3f * std::sqrt(static_cast<float>(places)), 1.5f);
}

// A refused move switches the components back on and calls `onComplete` with false before
// returning, so a caller may be called back while still inside this call.
void HorizontalLeaderboardHandler::Animate(int indexFrom, int indexTo, Callback<void(bool)> onComplete)
{
    // Off before anything moves: an active layout group would put the entries back in their places
    // while the tween shifts them.
    SetComponentsEnabled(false);
    const int count = _contentRt ? _contentRt->GetNode().ChildCount() : 0;
    if (indexTo >= indexFrom)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Animation for lowering place is not implemented!");
        SetComponentsEnabled(true);
        onComplete(false);
        return;
    }
    // Since indexTo is below indexFrom by now, these two bounds cover both indexes, and a missing
    // content rect is caught through its count of 0.
    if (!_animationHandler || indexTo < 0 || indexFrom >= count)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Animation outside the strip's entries!");
        SetComponentsEnabled(true);
        onComplete(false);
        return;
    }
    const float time = AnimationTime(indexFrom - indexTo);
    Node& content = _contentRt->GetNode();
    Node& moving = content.Child(indexFrom);
    // The slide and the scroll are registered under the moving node as one group.
    const Value group(&moving);
    // The entry goes to the place of the first one it overtook, and each of those to the place of the one after it,
    // all in one tween: a climb past many entries costs a frame what a climb past one does.
    _climbers.clear();
    for (int index = indexTo; index <= indexFrom; ++index)
    {
        // In a climb from 4 to 1, entry 1 goes to where 2 stands, 2 to 3, 3 to 4, and entry 4 to
        // where 1 stands.
        const Node& goal = content.Child(index == indexFrom ? indexTo : index + 1);
        _climbers.push_back({RectTransform::Of(&content.Child(index)), 0, AnchoredX(goal)});
    }
    _climbStarted = false;
    // The tween captures this number, and its steps are ignored once a later climb has raised the
    // counter; an old tween would otherwise drive the new climb's entries.
    const int climb = ++_climb;

    const Ref<Node> movingRef = &moving;
    const Tween slide = Tween::Value(RectTransform::Of(&moving), 0.0f, 1.0f, time,
                                     Callback<void(float)>(this, [this, climb](float progress) {
                                         if (climb == _climb)
                                         {
                                             Climb(progress);
                                         }
                                     }));
    // The node order changes only at the end and before the layout comes back on, so the layout
    // then finds the entries in the order the slide has shown. A node destroyed in the meantime is
    // not reordered, but `onComplete` is still called.
    _animationHandler->RegisterEx(
        slide, group,
        Callback<void(const Value&, bool)>(this, [this, movingRef, indexTo, onComplete](const Value&, bool forced) {
            if (movingRef)
            {
                movingRef->SetSiblingIndex(indexTo);
            }
            SetComponentsEnabled(true);
            onComplete(forced);
        }));

    if (_scrollEnabled && scrollRect)
    {
        const float to = CalcNormalizedPosInScrollRect(indexTo);
        const float from = scrollRect->HorizontalNormalizedPosition();
        // A shift of less than half an entry's share is left out: with 10 entries, anything under
        // 0.05.
        if (std::abs(to - from) >= 0.5f / static_cast<float>(count))
        {
            Tween scroll = Tween::Value(this, from, to, ScrollTimeShare * time,
                                        Callback<void(float)>(this, [this](float x) { SetScrollPosition(x); }))
                               .Ease(Ease::InOutSine);
            _animationHandler->RegisterEx(scroll, group, {});
        }
    }
}

void HorizontalLeaderboardHandler::Climb(float progress)
{
    // Each entry starts from where it stands as the climb begins.
    if (!std::exchange(_climbStarted, true))
    {
        for (Climber& climber : _climbers)
        {
            climber.from = climber.rect ? climber.rect->AnchoredPosition().x : 0;
        }
    }
    for (const Climber& climber : _climbers)
    {
        // An entry destroyed during the climb is passed over.
        if (RectTransform* rect = climber.rect.Get())
        {
            // The last step takes the target itself, so rounding in the interpolation can't leave
            // an entry slightly off.
            const float x = progress == 1 ? climber.to : LerpUnclamped(climber.from, climber.to, progress);
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }
    }
}

void LootBoxRewardObject::Describe(Type<LootBoxRewardObject>& type)
{
    type.Base<Game::UI::RewardObject>();
}

// The count text is dropped before the base class sets up, so that setup already finds none.
void LootBoxRewardObject::OnCreate()
{
    iconText = nullptr;
    RewardObject::OnCreate();
}

// True tells the caller that the item has been shown here; an item that is not a loot box is left
// to it with false.
bool LootBoxRewardObject::HandleCustomType(const Types::IRewardItem& item)
{
    if (const auto* boxes = dynamic_cast<const Types::RewardItemLootbox*>(&item))
    {
        SetLootbox(boxes->Type(), boxes->Quantity());
        return true;
    }
    return false;
}

// Another quantity is only logged: the icon is shown all the same, as the cell has no text to tell
// a count.
void LootBoxRewardObject::SetLootbox(Types::LootBoxes::LootBoxType type, int quantity)
{
    if (quantity != 1)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Quantity must be 1!");
    }
    ShowIcon(GetLootboxSpriteName(type));
}

} // namespace Game::GameEvents::UI
