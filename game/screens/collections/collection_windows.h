#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/badges/badge_handler.h"
#include "game/screens/rewards/win_reward.h"
#include "game/ui/vocabulary.h"

namespace Game::Collections
{
class CollectionIcon;
class CollectionItemView;
} // namespace Game::Collections

namespace Game::Windows
{

/// Has the cards' frames and backs loaded for a window.
class UsesCollectionSprites : public ResourceSystem::ILoadingQueueBuilder
{
public:
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
};

/// The cards and the reward of the collection that is its argument. Closing it clears the cards' "new" marks.
class WinCollection final : public WindowAbstract, public UsesCollectionSprites
{
public:
    static void Describe(Type<WinCollection>& type);

    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void OnItemClick(Collections::CollectionItemView& view);
    void ClearBadge(const Collections::CollectionItemView& view);

    Ref<UI::RewardsPanel> rewardPanel;
    Ref<Text> rewardText;
    Ref<Node> rewardContent;
    std::vector<Ref<Collections::CollectionItemView>> itemViews;
    Ref<UI::Badges::IBadgeHandler> badgeHandler;
};

/// The card that is its argument, large.
class WinCollectionItem final : public WindowAbstract, public UsesCollectionSprites
{
public:
    static void Describe(Type<WinCollectionItem>& type);

    bool CloseOnBackClick() const override { return true; }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<Collections::CollectionItemView> itemView;
};

/// Announces that the collection which is its only argument is complete. The collections manager pays the reward.
class WinCollectionCompleted final : public WinReward, public UsesCollectionSprites
{
public:
    static void Describe(Type<WinCollectionCompleted>& type);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<Collections::CollectionIcon> collectionIcon;
};

} // namespace Game::Windows
