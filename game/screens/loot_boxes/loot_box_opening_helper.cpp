/*
 * Plays the opening of a loot box as a chain of stages: the chest drops, squashes twice and opens,
 * then rewards fly out, then cards, and FinalStep waits for a press. PlayStage links them by
 * running the next method when the tweens of the current one end. SetLootBox must come before
 * AnimateChestOpening, and DoAnimation calls both in that order. Views, particles and the current
 * chest stay in members until FinishAnimation removes them, which SetLootBox also does before it
 * takes a new box.
 */
#include "game/screens/loot_boxes/loot_box_opening_helper.h"

#include "engine/core/logger.h"
#include "engine/media/audio/sound_player.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/particles/particles_group.h"
#include "game/merge/collections/views/collection_item_view.h"
#include "game/screens/loot_boxes/card_grid.h"
#include "game/screens/loot_boxes/loot_box_opening_item.h"
#include "game/ui/rewards/reward_object.h"
#include "platform/tweens/spline.h"
#include "platform/types/type.h"
#include "platform/ui/layout.h"

#include <utility>

namespace Game::Locations
{

using Collections::CollectionItemView;
using Types::LootBoxes::LootBoxType;

namespace
{

const ConsoleLogger Logger("LootBoxOpeningHelper");

constexpr float DropSeconds = 0.4f;
constexpr float SquashSeconds = 0.2f;
// Both squashes widen the chest while lowering it, and the second is the weaker: 12% wider and 20%
// lower, then 5% and 10%.
constexpr Vector3 FirstSquash{1.12f, 0.8f, 1};
constexpr Vector3 SecondSquash{1.05f, 0.9f, 1};

/// Between the starts of two rewards, or of two cards.
constexpr float FlightInterval = 0.15f;
constexpr float RewardSeconds = 0.6f;
constexpr float RewardGap = 20;

constexpr float CardSeconds = 1;
constexpr float CardFadeSeconds = 0.4f;
constexpr float CardStartScale = 0.2f;
/// How far a card's path bulges to its side, and the degrees by which it leans at first.
constexpr float CardSwing = 150;
constexpr float CardTilt = 15;
constexpr float FlipSeconds = 0.5f;
/// Cards turn over this many times as far apart as they started.
constexpr float FlipSpread = 1.5f;
constexpr float BackAngle = -180;
constexpr float EdgeAngle = -90;

struct ChestChoice
{
    LootBoxType visual;
    /// Of the sprites that the card chests share; none where the visual has its own.
    std::optional<int> spriteNumber;
};

// The card types share numbered sprites, with Cards1 and Cards2 using the same one. A type not
// listed is logged and shown as Cards2, so the opening still plays.
ChestChoice ChooseChest(LootBoxType type)
{
    switch (type)
    {
    case LootBoxType::Cards1:
    case LootBoxType::Cards2:
        return {type, 1};
    case LootBoxType::Cards4:
        return {type, 2};
    case LootBoxType::Cards6:
        return {type, 3};
    case LootBoxType::Reward1:
    case LootBoxType::Reward2:
    case LootBoxType::Reward3:
    case LootBoxType::Reward4:
    case LootBoxType::GiftReward:
        return {type, std::nullopt};
    default:
        Logger.ErrorFormat("Handler for lootbox '{0}' is not implemented!", type);
        return {LootBoxType::Cards2, 1};
    }
}

// An empty key means no sound.
void PlaySound(const std::string& key)
{
    if (!key.empty())
    {
        Audio::SoundPlayer::PlayOnce(key);
    }
}

// With both anchors in the middle, the view's position counts from the parent's centre, which is
// what the reward row and CardGrid work out.
RectTransform& CreateCentred(const Template& view, RectTransform& parent)
{
    constexpr Vector2 Centre{0.5f, 0.5f};
    RectTransform& rect = *RectTransform::Of(&view.Instantiate(&parent.GetNode()));
    rect.SetAnchors(Centre, Centre);
    return rect;
}

void DestroyViews(std::vector<Ref<Node>>& views)
{
    // The list is emptied before the first view is destroyed, so it holds no reference to a dying
    // view. Views that are already gone are skipped.
    for (const Ref<Node>& view : std::exchange(views, {}))
    {
        if (view)
        {
            view->Destroy();
        }
    }
}

} // namespace

void LootBoxOpeningHelper::Describe(Type<LootBoxOpeningHelper>& type)
{
    using Self = LootBoxOpeningHelper;
    type.Base<Component>()
        .Field("openingItems", &Self::openingItems)
        .Field("mainCanvas", &Self::mainCanvas)
        .Field("actionBtn", &Self::actionBtn)
        .Field("chestParticlesTemplate", &Self::chestParticlesTemplate)
        .Field("rewardsPanel", &Self::rewardsPanel)
        .Field("rewardTemplate", &Self::rewardTemplate)
        .Field("itemsRoot", &Self::itemsRoot)
        .Field("itemTemplate", &Self::itemTemplate)
        .Field("soundLand", &Self::soundLand)
        .Field("soundOpen", &Self::soundOpen)
        .Field("soundCards", &Self::soundCards)
        .Field("soundFlip", &Self::soundFlip)
        .Field("soundFlipNew", &Self::soundFlipNew);
}

void LootBoxOpeningHelper::SetSceneInstance(SceneBase& owner)
{
    // This gives null for any other kind of scene, and PlayStage uses the pointer without a test,
    // so the owner has to be a LocationScene before an animation starts.
    scene = dynamic_cast<LocationScene*>(&owner);
}

void LootBoxOpeningHelper::OnCreate()
{
    actionBtn->OnClick.AddListener(this, &LootBoxOpeningHelper::OnPress);
}

void LootBoxOpeningHelper::OnStart()
{
    // Kept for FlyCards, which fits its grid into this size.
    itemsRootSize = itemsRoot->Size();
    ResetAnimationState();
    for (const auto& [type, chest] : openingItems)
    {
        chest->Initialize(*mainCanvas);
        chest->SetVisible(false);
    }
}

// Hides the chest, panel and button and drops the waiting press action. It can run with no chest
// chosen, as it does from OnStart. The views and particles are left to FinishAnimation.
void LootBoxOpeningHelper::ResetAnimationState()
{
    if (const auto chest = std::exchange(curOpeningItem, nullptr))
    {
        chest->SetVisible(false);
    }
    rewardsPanel->GetNode().SetActive(false);
    actionBtn->GetNode().SetActive(false);
    onPress = nullptr;
}

// Clears what the last opening left on screen. It does not touch onComplete or onClaim, which
// AnimateChestOpening replaces.
void LootBoxOpeningHelper::FinishAnimation()
{
    if (const auto particles = std::exchange(chestParticles, nullptr))
    {
        scene->ParticlesGroup()->DestroyParticle(particles);
    }
    DestroyViews(rItemsList);
    DestroyViews(itemsList);
    ResetAnimationState();
}

void LootBoxOpeningHelper::SetLootBox(const LootBox& box)
{
    FinishAnimation();
    const ChestChoice choice = ChooseChest(box.Type());
    // Fills the chest's number into a sprite name: Cards6 has number 3 and gives
    // "collection_chest3" and "collection_chest3_open". Chests with their own art get no name.
    const auto spriteName = [&](std::string_view format) {
        return choice.spriteNumber ? std::optional(Format(format, *choice.spriteNumber)) : std::nullopt;
    };
    // Each visual that ChooseChest can return needs an entry in openingItems, since at throws for
    // a missing key.
    curOpeningItem = openingItems.at(choice.visual);
    curOpeningItem->PrepareAnimation(spriteName("collection_chest{0}"), spriteName("collection_chest{0}_open"));
    curOpeningItem->SetVisible(true);

    reward = box.GetReward();
    const auto cards = box.GetCollectionItems();
    collectionItems.assign(cards.begin(), cards.end());
}

void LootBoxOpeningHelper::DoAnimation(const LootBox& box, Callback<void(bool)> complete, Callback<void()> claim)
{
    SetLootBox(box);
    AnimateChestOpening(std::move(complete), std::move(claim));
}

// Needs the chest that SetLootBox chose, because Drop uses curOpeningItem at once.
void LootBoxOpeningHelper::AnimateChestOpening(Callback<void(bool)> complete, Callback<void()> claim)
{
    onComplete = std::move(complete);
    onClaim = std::move(claim);
    Drop();
}

void LootBoxOpeningHelper::PlayStage(const std::vector<Tween>& tweens, Step next)
{
    // The tweens of a stage share one callback, because the next step has to run once for the
    // stage and not once for each tween.
    const AnimationGroupCallback onEnd(this, [this, next](const Value&, bool forced) {
        if (forced)
        {
            // A forced end breaks the chain: the remaining steps are skipped and the caller is
            // told true. The callback is taken out of the member before it is called, so it can
            // start a new animation without its own onComplete being wiped.
            std::exchange(onComplete, nullptr)(true);
        }
        else
        {
            (this->*next)();
        }
    });
    for (const Tween& tween : tweens)
    {
        scene->AnimationHandler()->RegisterEx(tween, &GetNode(), onEnd);
    }
}

void LootBoxOpeningHelper::AwaitPress(Callback<void()> action)
{
    onPress = std::move(action);
    actionBtn->GetNode().SetActive(true);
}

void LootBoxOpeningHelper::OnPress()
{
    // The action is cleared before it runs, so a new AwaitPress made from inside it is kept.
    std::exchange(onPress, nullptr)();
}

void LootBoxOpeningHelper::Drop()
{
    LootBoxOpeningItem& chest = *curOpeningItem;
    // Open hides the closed chest, so it has to be shown again for the next opening.
    chest.ChestClosedRt().GetNode().SetActive(true);
    // A free fall, like the first arc of a bounce.
    const auto fall = [&chest](Vector2 position) { chest.ChestClosedRt().SetAnchoredPosition(position); };
    PlayStage(
        {
            Tween::Value(&chest, chest.ChestDropStartPos(), chest.ChestDropEndPos(), DropSeconds, fall)
                .Ease(Ease::InQuad),
            Tween::Alpha(&chest.ChestShadow(), chest.ShadowDefAlfa(), DropSeconds).Ease(Ease::OutQuad),
            Tween::Scale(&chest.ChestShadow().GetNode(), 1, DropSeconds).Ease(Ease::OutQuad),
        },
        &LootBoxOpeningHelper::Squash);
}

void LootBoxOpeningHelper::Squash()
{
    PlaySound(soundLand);
    PlayStage({Tween::Scale(&curOpeningItem->ChestClosedRt().GetNode(), FirstSquash, SquashSeconds).PingPong(1)},
              &LootBoxOpeningHelper::SquashAgain);
}

void LootBoxOpeningHelper::SquashAgain()
{
    PlayStage({Tween::Scale(&curOpeningItem->ChestClosedRt().GetNode(), SecondSquash, SquashSeconds).PingPong(1)},
              &LootBoxOpeningHelper::Open);
}

void LootBoxOpeningHelper::Open()
{
    curOpeningItem->ChestClosedRt().GetNode().SetActive(false);
    curOpeningItem->SetOpenedChestVisible(true);
    PlaySound(soundOpen);
    // The particles are optional. When made, they are kept in a member so that FinishAnimation can
    // destroy them.
    if (chestParticlesTemplate && scene->ParticlesGroup())
    {
        Node& chest = curOpeningItem->GetNode();
        chestParticles = scene->ParticlesGroup()->CreateParticle(*chestParticlesTemplate, &chest, "");
        chestParticles->GetNode().SetLocalPosition(curOpeningItem->ItemsStartIn(chest));
        chestParticles->Play();
    }

    // Rewards go before cards when a box has both, and AfterRewards then leads on to the cards. A
    // box with neither goes straight to the final press.
    if (reward && !reward->IsEmpty())
    {
        FlyRewards();
    }
    else if (!collectionItems.empty())
    {
        FlyCards();
    }
    else
    {
        FinalStep();
    }
}

void LootBoxOpeningHelper::FlyRewards()
{
    rewardsPanel->GetNode().SetActive(true);
    // Starting one gap below zero makes up for the gap added after the last reward. Three rewards
    // 100 wide give -20 + 3 * 120 = 340, which is 300 of rewards and two gaps of 20.
    float totalWidth = -RewardGap;
    for (const auto& item : reward->GetSortedItems())
    {
        RectTransform& view = CreateCentred(*rewardTemplate, *rewardsPanel);
        view.GetComponent<UI::RewardObject>()->AssignRewardItem(item);
        // The width depends on the reward just assigned, so the layout is rebuilt before the size
        // is read.
        Layout::RebuildNow(view);
        totalWidth += view.Size().x + RewardGap;
        rItemsList.emplace_back(&view.GetNode());
    }
    // A row wider than the panel is shown smaller, as the cards are, rather than run off the screen's sides.
    const float panelWidth = rewardsPanel->Size().x;
    // A row of 340 in a panel 272 wide is shown at 0.8. A panel without width leaves the scale at
    // 1, which avoids a scale of zero.
    const float fit = totalWidth > panelWidth && panelWidth > 0 ? panelWidth / totalWidth : 1;
    rewardsPanel->GetNode().SetLocalScale(Vector3::Uniform(fit));

    std::vector<Tween> tweens;
    float left = -totalWidth / 2;
    float delay = 0;
    for (const Ref<Node>& view : rItemsList)
    {
        const RectTransform& rect = *RectTransform::Of(view);
        view->SetLocalPosition(curOpeningItem->ItemsStartIn(rewardsPanel->GetNode()));
        view->SetLocalScale({});
        // The pivot's share of the width is added because a position places the pivot, not the
        // left edge. In the row of 340 with middle pivots, left starts at -170 and the targets are
        // -120, 0 and 120.
        const Vector3 target{left + rect.Size().x * rect.Pivot().x, 0};
        tweens.push_back(Tween::MoveLocal(view, target, RewardSeconds).Ease(Ease::OutSine).Delay(delay));
        tweens.push_back(Tween::Scale(view, 1, RewardSeconds).Ease(Ease::OutQuad).Delay(delay));
        left += rect.Size().x + RewardGap;
        // The starts are staggered, so the third reward sets off at 0.3 s and lands at 0.9 s,
        // which ends the stage.
        delay += FlightInterval;
    }
    PlayStage(tweens, &LootBoxOpeningHelper::AfterRewards);
}

void LootBoxOpeningHelper::AfterRewards()
{
    if (collectionItems.empty())
    {
        FinalStep();
        return;
    }
    // The cards wait for a press so that the player can look at the rewards. The button is then
    // hidden, and cannot be pressed again until FinalStep shows it.
    AwaitPress({this, [this] {
                    rewardsPanel->GetNode().SetActive(false);
                    actionBtn->GetNode().SetActive(false);
                    FlyCards();
                }});
}

// Needs at least one card, as the first one serves as the sample for the grid. Open and
// AfterRewards both test for that.
void LootBoxOpeningHelper::FlyCards()
{
    for (const auto& card : collectionItems)
    {
        Node& node = CreateCentred(*itemTemplate, *itemsRoot).GetNode();
        CollectionItemView& view = *node.GetComponent<CollectionItemView>();
        view.SetItem(*card, CollectionItemView::Mode::LootBox);
        // Cards start unseen, since they are all created at once and later ones wait for their
        // delay.
        view.SetAlpha(0);
        view.SetNew(!card->Opened());
        view.SetBackView();
        itemsList.emplace_back(&node);
    }

    // The cards come from one template, so the size and pivot of the first stand for the rest.
    const RectTransform& sample = *RectTransform::Of(itemsList.front());
    const CardGrid grid(static_cast<int>(itemsList.size()), sample.Size(), itemsRootSize);
    // The scale is set before the start point is asked for, because a place measured inside a node
    // changes with that node's scale.
    itemsRoot->GetNode().SetLocalScale(Vector3::Uniform(grid.Scale()));
    const Vector2 start = curOpeningItem->ItemsStartIn(itemsRoot->GetNode());

    std::vector<Tween> tweens;
    for (int index = 0; const Ref<Node>& node : itemsList)
    {
        const auto flight = FlyCard(*node->GetComponent<CollectionItemView>(), start,
                                    grid.PositionOf(index, sample.Pivot()), FlightInterval * static_cast<float>(index));
        tweens.insert(tweens.end(), flight.begin(), flight.end());
        ++index;
    }
    PlaySound(soundCards);
    PlayStage(tweens, &LootBoxOpeningHelper::FinalStep);
}

std::vector<Tween> LootBoxOpeningHelper::FlyCard(CollectionItemView& view, Vector2 from, Vector2 to, float delay)
{
    Node* node = &view.GetNode();
    node->SetLocalPosition(from);
    node->SetLocalScale(Vector3::Uniform(CardStartScale));
    node->SetLocalEuler({0, BackAngle, 0});

    // Cards bound for the right bulge and lean one way, those for the left the other, and a card
    // straight above or below the start does neither. From (0, 0) to (400, 200) the middle point
    // is (200, 100) moved by 150, so (350, 100).
    const float side = to.x > from.x ? 1.0f : to.x < from.x ? -1.0f : 0.0f;
    const Vector2 middle = (from + to) / 2 + Vector2{side * CardSwing, 0};
    const Spline path({from, from, middle, to, to}, false);

    const auto tilt = [node](float angle) { node->SetLocalRotation(angle); };
    const auto flip = [&view, node, sound = view.Item()->Opened() ? soundFlip : soundFlipNew](float angle) {
        node->SetLocalEuler({0, angle, 0});
        // At -90 degrees the card stands edge on, so the change from back to front is not seen.
        // This runs at each step of the turn, and the ShowsFront test keeps the change and its
        // sound to one time.
        if (angle >= EdgeAngle && !view.ShowsFront())
        {
            view.SetFrontView();
            PlaySound(sound);
        }
    };
    // The turn starts after the card's own flight, so the lean and the turn, which both set the
    // node's rotation, do not overlap. A card with a delay of 0.3 s flies from 0.3 to 1.3 s and
    // turns from 1.45 to 1.95 s.
    return {
        Tween::MoveLocalAlong(node, path, CardSeconds).Ease(Ease::OutQuad).Delay(delay),
        Tween::Alpha(&view, 1, CardFadeSeconds).Ease(Ease::OutQuad).Delay(delay),
        Tween::Scale(node, 1, CardSeconds).Ease(Ease::OutQuad).Delay(delay),
        Tween::Value(node, side * CardTilt, 0.0f, CardSeconds, tilt).Ease(Ease::OutSine).Delay(delay),
        Tween::Value(&view, BackAngle, 0.0f, FlipSeconds, flip).Delay(CardSeconds + FlipSpread * delay),
    };
}

// Ends the chain in one of two ways. With a claim callback, the press claims and the caller hears
// of the completion at once; without one, the press itself reports it. False tells the caller that
// the animation was not cut short.
void LootBoxOpeningHelper::FinalStep()
{
    const auto complete = std::exchange(onComplete, nullptr);
    if (onClaim)
    {
        // The press is set up before complete runs, so if complete resets the animation, the
        // button is not switched on again afterwards.
        AwaitPress(std::exchange(onClaim, nullptr));
        complete(false);
    }
    else
    {
        AwaitPress([complete] { complete(false); });
    }
}

} // namespace Game::Locations
