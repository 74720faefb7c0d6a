#pragma once

#include "engine/tournaments/match.h"
#include "engine/ui/widgets/optimized_scroll_view.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "game/ui/rewards/reward_object.h"
#include "game/ui/vocabulary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Platform
{
class HorizontalLayoutGroup;
class ScrollRect;
class SizeFitter;
class Text;
} // namespace Platform

namespace Game::UI
{
class RewardsPanel;
}

namespace Game::GameEvents::UI
{

using OrvelEngine::GameOn::Tournaments::ILeaderboardItem;

/// One row of a tournament leaderboard, as lists and the animations that move it see it.
class ILeaderboardItemUI : public virtual Object
{
public:
    virtual RectTransform& Rt() = 0;
    /// Shows or hides the content; the row itself stays.
    virtual void SetVisible(bool visible) = 0;
    virtual void SetRaycast(bool raycast) = 0;
    /// `prize` is what the row's rank wins, of the kind the tournament gives; null for nothing.
    virtual void Setup(const ILeaderboardItem& item, const ILeaderboardItem* playerItem, std::shared_ptr<Object> prize,
                       const std::string& defaultName) = 0;
    /// Shows only a rank, while it counts during an animation.
    virtual void FillAnim(int rank) = 0;
};

/// A tournament row: place or medal, name and score. The player's own row, told by its rank, is highlighted and
/// named after the player; names from the service are shown as plain text.
class LeaderboardItemUIBase : public UiComponent, public virtual ILeaderboardItemUI
{
public:
    static void Describe(Type<LeaderboardItemUIBase>& type);

    RectTransform& Rt() override;
    void SetVisible(bool visible) override;
    void SetRaycast(bool raycast) override;
    void Setup(const ILeaderboardItem& item, const ILeaderboardItem* playerItem, std::shared_ptr<Object> prize,
               const std::string& defaultName) override;
    void FillAnim(int rank) override;

    bool IsCurrentPlayer() const { return isCurrentPlayer; }
    int Rank() const { return rank; }

    /// The sprite of the medal of ranks 1 to 3.
    virtual std::string GetBadgeName(int rank) const;
    /// Tells apart the players who kept the default name: the same number, 0 to 998, for the same id in any case.
    static int DefaultNameSuffix(const std::string& playerId);

protected:
    /// The medal for ranks 1 to 3, else the number.
    void ShowPlace(int place);

    Ref<Text> rankText;
    Ref<OrvelEngine::UI::OrvelImage> badge;
    Ref<Text> playerName;
    Ref<Text> score;
    Ref<Graphic> raycastBlocker;
    Ref<Node> content;
    Ref<Node> curPlayerFill;

private:
    /// What the texts show now.
    struct ShownRow
    {
        std::int64_t score = 0;
        bool current = false;
        std::optional<std::string> playerId;
        std::optional<std::string> playerName;
        std::string ownName;
        std::string defaultName;
    };

    bool isCurrentPlayer = false;
    int rank = 0;
    std::optional<ShownRow> shownRow;
    Ref<RectTransform> rt;
};

/// The merge tournament's row, which also shows the loot box that its rank wins.
class MergeLeaderboardItemUI final : public LeaderboardItemUIBase
{
public:
    static void Describe(Type<MergeLeaderboardItemUI>& type);

    void Setup(const ILeaderboardItem& item, const ILeaderboardItem* playerItem, std::shared_ptr<Object> prize,
               const std::string& defaultName) override;

private:
    Ref<Game::UI::RewardsPanel> rewardsPanel;
};

/// The dice board game's row, whose medals are the strip's place icons.
class BoardGameLeaderboardItemUI final : public LeaderboardItemUIBase
{
public:
    static void Describe(Type<BoardGameLeaderboardItemUI>& type);

    std::string GetBadgeName(int rank) const override;
};

/// What the tournament window asks of its recycling list.
template <class T>
class ILeaderboardScrollView
{
public:
    virtual ~ILeaderboardScrollView() = default;

    virtual void SetDelegates(Callback<T*(RectTransform&)> create, Callback<void(T&, int)> setUp) = 0;
    virtual Platform::ScrollRect* ScrollRect() const = 0;
    /// The item indexes in view, from the first.
    virtual Vector2 GetViewFrame() const = 0;
    /// The normalised position (1 the top) that puts the row of `index` in the middle, as far as the ends allow.
    virtual float GetCenteredPositionByIndex(int index) = 0;
};

/// The recycling list of tournament rows.
class LeaderboardScrollView final : public OrvelEngine::UI::DelegatedScrollView<LeaderboardItemUIBase>,
                                    public ILeaderboardScrollView<LeaderboardItemUIBase>
{
public:
    static void Describe(Type<LeaderboardScrollView>& type);

    void SetDelegates(Callback<LeaderboardItemUIBase*(RectTransform&)> create,
                      Callback<void(LeaderboardItemUIBase&, int)> setUp) override
    {
        DelegatedScrollView::SetDelegates(std::move(create), std::move(setUp));
    }
    Platform::ScrollRect* ScrollRect() const override { return GetScrollRect(); }
    Vector2 GetViewFrame() const override;
    float GetCenteredPositionByIndex(int index) override;
    /// How many rows fit the viewport, a fraction included.
    float Capacity() const { return viewPortCapacity; }
};

/// A prize of diamonds beside a board-game rank: the place's reward icon and the amount.
class LeaderboardItemReward final : public Component
{
public:
    static void Describe(Type<LeaderboardItemReward>& type);

    void Fill(int rank, const std::shared_ptr<Types::Reward>& reward);
    /// "tournament_place1_reward" to "tournament_place4_reward", the last for every lower place.
    static std::string SpriteName(int rank);

private:
    Ref<OrvelEngine::UI::OrvelImage> dimaondsIcon;
    Ref<Text> diamondsCount;
};

/// The board game's strip of players, side by side: it scrolls only when they do not fit, and slides the player's
/// entry up past the ones it overtook.
class HorizontalLeaderboardHandler final : public Component
{
public:
    static void Describe(Type<HorizontalLeaderboardHandler>& type);

    /// The registry of the strip's tweens.
    void Initialize(std::shared_ptr<OrvelEngine::IAnimationHandler> _animationHandler);
    void SetupComponents(bool scroll);
    /// Lays the strip out at once, then scrolls only when the entries are wider than the viewport.
    void UpdateState();
    void FocusOnPosition(int index);
    float CalcNormalizedPosInScrollRect(int index) const;
    void SetScrollPosition(float x);
    void SetComponentsEnabled(bool enabled);
    /// Moves the entry at `indexFrom` to `indexTo`, which must be nearer the start; `onComplete` gets whether the
    /// move was cut short.
    void Animate(int indexFrom, int indexTo, Callback<void(bool)> onComplete);

    bool ScrollEnabled() const { return _scrollEnabled; }
    /// How long a move over that many places takes.
    static float AnimationTime(int places);

protected:
    void OnCreate() override;

private:
    Ref<Platform::ScrollRect> scrollRect;
    Ref<HorizontalLayoutGroup> viewportLayoutGroup;
    Ref<HorizontalLayoutGroup> contentLayoutGroup;
    Ref<SizeFitter> contentSizeFitter;
    std::shared_ptr<OrvelEngine::IAnimationHandler> _animationHandler;
    bool _scrollEnabled = false;
    Ref<RectTransform> _viewportRt;
    Ref<RectTransform> _contentRt;
    /// An entry of a climb: where it started, read as the climb takes its first step, and where it goes.
    struct Climber
    {
        Ref<RectTransform> rect;
        float from = 0;
        float to = 0;
    };

    /// Places the entries of the climb under way at `progress` of their ways.
    void Climb(float progress);

    /// The entries of the climb under way, in the room that UpdateState keeps for all the entries.
    std::vector<Climber> _climbers;
    /// Counts the climbs, so that the tween of one that another has followed moves nothing.
    int _climb = 0;
    bool _climbStarted = false;
};

/// A reward panel's cell that shows one loot box, without a count.
class LootBoxRewardObject final : public Game::UI::RewardObject
{
public:
    static void Describe(Type<LootBoxRewardObject>& type);

protected:
    void OnCreate() override;
    bool HandleCustomType(const Types::IRewardItem& item) override;
    void SetLootbox(Types::LootBoxes::LootBoxType type, int quantity) override;
};

} // namespace Game::GameEvents::UI
