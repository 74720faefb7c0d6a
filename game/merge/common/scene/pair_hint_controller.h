#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <optional>
#include <vector>

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::Common
{

class UiBaseBoardItem;

/// Asks for a pair to merge once the player has been idle, and makes the two items wobble until one of them is used.
class PairHintController final : public virtual Object
{
public:
    static void Describe(Type<PairHintController>& type);

    PairHintController(float hintTime, Callback<void()> findHintAction, IAnimationHandler& animationHandler);

    /// Whether a pair wobbles.
    bool Active() const { return !pairHintItems.empty(); }

    /// Ends the hint, and stops the idle timer at 0.
    void Reset();
    /// Lets the idle timer go on from where it stands. It stops when it has asked for a pair.
    void EnableTimer() { enable = true; }
    /// For every frame in which the player could act.
    void Update();

    /// While a hint runs, this only ends it.
    void CreatePairAnimation(const std::vector<UiBaseBoardItem*>& items);
    void DestroyPairAnimation();
    /// Poses the items as the last step did.
    void RefreshAnimation();
    /// Hands the wobble from whichever of the two views has it to the other.
    void CopyAnimation(UiBaseBoardItem& source, UiBaseBoardItem& target);
    /// Resets when one of the views is hinted.
    void StopAnimationIfItemExist(std::initializer_list<const UiBaseBoardItem*> targets);

private:
    bool IsHinted(const UiBaseBoardItem* item) const;
    void Replace(UiBaseBoardItem& hinted, UiBaseBoardItem& successor);
    void Pose(float progress);
    void OnAnimationEnded();

    float hintTime;
    Callback<void()> findHintAction;
    Ref<IAnimationHandler> animationHandler;

    float idleTimer = 0;
    bool enable = false;
    std::vector<Ref<UiBaseBoardItem>> pairHintItems;
    std::optional<int> pairHintAnimationId;
    float lastProgress = 0;
};

} // namespace Game::MergeGames::Common
