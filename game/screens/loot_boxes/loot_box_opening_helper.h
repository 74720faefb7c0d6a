#pragma once

#include "engine/scenes/base/component_init_order.h"
#include "game/economy/loot_box.h"
#include "platform/objects/template.h"
#include "platform/tweens/tween.h"
#include "platform/ui/controls/button.h"

#include <map>

namespace OrvelEngine
{
class LocationScene;
class OrvelParticle;
} // namespace OrvelEngine

namespace Game::Collections
{
class CollectionItemView;
class ICollectionItem;
} // namespace Game::Collections

namespace Game::Locations
{

class LootBoxOpeningItem;

/// Plays the opening of a box: the chest drops, squashes and opens, and its rewards and then its cards fly out. It only
/// shows the content, and grants nothing. All tweens belong to the scene's animation handler.
class LootBoxOpeningHelper final : public Component, public IRequireSceneInstance
{
public:
    using LootBox = Types::LootBoxes::ILootBox;
    using OpeningItemsDict = std::map<Types::LootBoxes::LootBoxType, Ref<LootBoxOpeningItem>>;

    static void Describe(Type<LootBoxOpeningHelper>& type);

    void SetSceneInstance(SceneBase& owner) override;

    void SetLootBox(const LootBox& box);
    /// `complete` runs once: with true when a stage is cancelled, else when everything is on show. Without `claim`,
    /// which the last press of the button runs, `complete` waits for that press.
    void AnimateChestOpening(Callback<void(bool forced)> complete, Callback<void()> claim);
    void DoAnimation(const LootBox& box, Callback<void(bool forced)> complete, Callback<void()> claim);
    /// Destroys the views and the effect of this opening, and resets the state.
    void FinishAnimation();
    void ResetAnimationState();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    using Step = void (LootBoxOpeningHelper::*)();

    /// Runs `next` when all the tweens have finished.
    void PlayStage(const std::vector<Tween>& tweens, Step next);
    void AwaitPress(Callback<void()> action);
    void OnPress();

    void Drop();
    void Squash();
    void SquashAgain();
    void Open();
    void FlyRewards();
    void AfterRewards();
    void FlyCards();
    std::vector<Tween> FlyCard(Collections::CollectionItemView& view, Vector2 from, Vector2 to, float delay);
    void FinalStep();

    OpeningItemsDict openingItems;
    Ref<RectTransform> mainCanvas;
    Ref<Button> actionBtn;
    /// Played as the chest opens; may be empty.
    std::shared_ptr<Template> chestParticlesTemplate;
    Ref<RectTransform> rewardsPanel;
    std::shared_ptr<Template> rewardTemplate;
    Ref<RectTransform> itemsRoot;
    std::shared_ptr<Template> itemTemplate;
    /// Each may be empty.
    std::string soundLand;
    std::string soundOpen;
    std::string soundCards;
    std::string soundFlip;
    std::string soundFlipNew;

    Ref<LocationScene> scene;
    Vector2 itemsRootSize;
    Ref<LootBoxOpeningItem> curOpeningItem;
    std::shared_ptr<Types::Reward> reward;
    std::vector<Ref<Collections::ICollectionItem>> collectionItems;
    Ref<OrvelParticle> chestParticles;
    /// The views made for the current box: of its rewards, and of its cards.
    std::vector<Ref<Node>> rItemsList;
    std::vector<Ref<Node>> itemsList;
    Callback<void(bool)> onComplete;
    Callback<void()> onClaim;
    Callback<void()> onPress;
};

} // namespace Game::Locations
