/*
 * Runs the board's animations as tweens over item views and over pooled copies of them. An
 * animation that occupies a cell takes its end callback from `Begin`, which marks the cell busy
 * and counts the animation, and has `Play` apply the first step and register the tween. At the end
 * that callback frees the cell, lets the animation set its final state and hand back its copy, and
 * then reports. The selection and highlight tweens use `Play` alone, so they stay uncounted. An
 * animation with a second stage must check `forced` before starting it.
 */
#include "game/merge/common/scene/items_animator.h"

#include "engine/scenes/animation/animation_handler.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/tweens/tween.h"
#include "platform/ui/layout/layout_group.h"

namespace Game::MergeGames::Common
{
namespace
{

constexpr float SelectionStartScale = 0.9f;
constexpr float SelectionTime = 0.8f;
/// Of a highlighted item, and of a merging one when it lands.
constexpr float RaisedScale = 1.2f;
// Halfway through a flight the target's item is at 0.25 + 0.75 * 0.5 = 0.625 of its size.
constexpr float FlightStartScale = 0.25f;
constexpr float TaskCompletedTime = 0.5f;
constexpr float RemoveBlockerTime = 0.5f;
/// The share of the drop time that hiding and the fast drop take.
constexpr float FastTimeMod = 0.5f;

void SetScale(Node& node, float scale)
{
    node.SetLocalScale(Vector3::Uniform(scale));
}

/// A step that takes the node from one scale to another.
auto Scaling(Ref<Node> node, float from, float to)
{
    // Unclamped, so an elastic ease can overshoot: for the selection frame, going from 0.9 to 1, a
    // progress of 1.3 gives 1.03.
    return [=](float progress) { SetScale(*node, LerpUnclamped(from, to, progress)); };
}

Vector3 CentreOf(const UiComponent& component)
{
    return UiHelper::WorldCentre(component.GetRectTransform());
}

// Moves the node by the distance its centre has to go, so the pivot need not be in the middle: a
// node at x 10 with its centre at 14 goes to 26 to bring the centre to 30.
void PlaceCentre(const UiComponent& component, Vector3 centre)
{
    Node& node = component.GetNode();
    node.SetPosition(node.Position() + centre - CentreOf(component));
}

/// A step that takes the copy from the centre of one thing to that of another.
auto Travelling(Ref<UiBoardItemAbstract> copy, const UiComponent& from, const UiComponent& to)
{
    // Both centres are read when the step is made, so the source view may move or hide afterwards
    // without changing the path.
    return [copy, start = CentreOf(from), end = CentreOf(to)](float progress) {
        PlaceCentre(*copy, LerpUnclamped(start, end, progress));
    };
}

} // namespace

ItemsAnimator::ItemsAnimator(const MergeGameSettingsAbstract& settings, IAnimationHandler& animationHandler,
                             OnFinish onAnimationFinished, UiBoardItemAbstract& itemTemplate,
                             RectTransform& itemsContainer, GridLayoutGroup& grid)
    : settings(&settings), animationHandler(&animationHandler), onAnimationFinished(std::move(onAnimationFinished)),
      itemTemplate(&itemTemplate), itemsContainer(&itemsContainer), grid(&grid)
{
}

int ItemsAnimator::Play(float seconds, Ease ease, const OnStep& onStep, OnFinish onEnd)
{
    // Without this the view would keep its old scale or place until the tween first ticks.
    onStep(0);
    return animationHandler->RegisterEx(Tween::Value(this, 0.0f, 1.0f, seconds, onStep).Ease(ease),
                                        AnimationCallback(this, [onEnd](int, bool forced) { onEnd(forced); }));
}

// The result must run exactly once: a second run would lower the count twice, and a lost one would
// leave the cell busy. Where `Begin` stands as an argument of `Play`, it is evaluated first, so
// the cell is busy before the first step is applied.
ItemsAnimator::OnFinish ItemsAnimator::Begin(BaseCellAbstract& cell, OnFinish onEnd)
{
    IncAnimationsCount();
    cell.SetHasAnimation(true);
    return [this, cell = Ref(&cell), onEnd](bool forced) {
        // The cell is already free when `onEnd` runs, but the count still includes this animation
        // until `InvokeAnimationFinished`.
        cell->SetHasAnimation(false);
        onEnd(forced);
        InvokeAnimationFinished(forced);
    };
}

void ItemsAnimator::InvokeAnimationFinished(bool forced)
{
    // The count drops first, so a listener that reads 0 knows that no counted animation is left.
    --animationsCount;
    onAnimationFinished(forced);
}

void ItemsAnimator::Selection(Node& frame)
{
    if (selectionAnimId)
    {
        // Two tweens on one frame would compete for its scale.
        animationHandler->Cancel(*selectionAnimId);
    }
    const auto step = Scaling(&frame, SelectionStartScale, 1);
    selectionAnimId = Play(SelectionTime, Ease::OutElastic, step, [this, step](bool) {
        selectionAnimId.reset();
        step(1);
    });
}

// No item, a position off the board, no cell there, or an item that does not match all lead to a
// null cell, which lowers the previous highlight.
void ItemsAnimator::HighlightItem(const UiBaseBoardItem* item, Vector2 worldPosition, const BaseBoardAbstract& board)
{
    const int index = item ? GetCellIndex(worldPosition, board) : -1;
    CellAbstract* cell = index < 0 ? nullptr : board.Item(index);
    const UiBoardItemAbstract* target = cell ? &cell->BoardItem() : nullptr;
    const bool matches = target && !target->InBubble() && !target->IsBlocked() && target->Key() == item->Key();
    SetHighlightCell(matches ? cell : nullptr);
}

void ItemsAnimator::SetHighlightCell(CellAbstract* cell)
{
    // Naming the same cell again must not restart its growth from scale 1.
    if (cell == highlightCell)
    {
        return;
    }
    const float time = settings->BoardItemMoveTime();
    if (highlightCell)
    {
        if (highlightAnimId)
        {
            // The growth has to stop before the shrinking starts, as both set the scale of the
            // same node.
            animationHandler->Cancel(*highlightAnimId);
        }
        Node& node = highlightCell->BoardItem().GetNode();
        // Starts from the current scale, for example 1.1 if the growth was cut off halfway, so the
        // item does not jump. The x axis stands for all three because `SetScale` is uniform.
        const auto step = Scaling(&node, node.LocalScale().x, 1);
        Play(time, Ease::InOutSine, step, [step](bool) { step(1); });
    }
    highlightCell = cell;
    if (cell)
    {
        highlightAnimId = Play(time, Ease::InOutSine, Scaling(&cell->BoardItem().GetNode(), 1, RaisedScale),
                               [this](bool) { highlightAnimId.reset(); });
    }
}

int ItemsAnimator::GetCellIndex(Vector2 worldPosition, const BaseBoardAbstract& board) const
{
    const Rect& area = grid->GetRectTransform().LocalRect();
    const Vector2 local = grid->GetNode().InverseTransformPoint(worldPosition).XY();
    if (!area.Contains(local))
    {
        return -1;
    }
    // The position is inside the area, so neither part is negative and the casts below round down.
    // A gap between cells counts towards the cell before it.
    const Vector2 fromCorner = local - area.Min();
    const Vector2 pitch = grid->CellSize() + grid->Spacing();
    const int column = static_cast<int>(fromCorner.x / pitch.x);
    // Local y grows upwards while rows are numbered from the top. With a pitch of 110 and 7 rows,
    // a point 250 above the bottom edge gives 7 - 1 - 2 = 4.
    const int row = board.Size().y - 1 - static_cast<int>(fromCorner.y / pitch.y);
    // The area may be larger than the cells: in the same example a height of 800 gives row -1,
    // which is off the board.
    return row < 0 || column >= board.Size().x ? -1 : board.PositionToIndex({column, row});
}

void ItemsAnimator::TaskCompleted(RectTransform& taskList, BaseCellAbstract& taskCell, OnFinish onFinish)
{
    const auto step = [shrink = Scaling(&taskCell.GetNode(), 1, 0), list = Ref(&taskList)](float progress) {
        shrink(progress);
        // Rebuilt at each step, so that the neighbours follow the shrinking cell.
        Layout::RebuildNow(*list);
    };
    const OnFinish end = Begin(taskCell, [cell = Ref(&taskCell), step](bool) {
        cell->SetVisible(false);
        // The cell is hidden by now; this gives it back its full scale for later use and lays out
        // the list without it.
        step(0);
    });
    Play(TaskCompletedTime, Ease::InOutSine, step, [end, onFinish](bool forced) {
        // `onFinish` comes after `end`, so here, unlike in the other animations, it runs when the
        // count has already dropped and the end has been reported.
        end(forced);
        onFinish(forced);
    });
}

void ItemsAnimator::BaseHideAnimation(Node& part, CellAbstract& cell, OnFinish onFinish, float time)
{
    // The part returns to full scale at the end, just before `onFinish` hides or redraws it, so
    // the view can be used again.
    const auto step = Scaling(&part, 1, 0);
    Play(time, Ease::InOutSine, step, Begin(cell, [step, onFinish](bool forced) {
             step(0);
             onFinish(forced);
         }));
}

void ItemsAnimator::RemoveItem(CellAbstract& cell, OnFinish onFinish)
{
    // Captured by reference to the view, which is hidden and not destroyed.
    const Ref item = &cell.BoardItem();
    const auto hide = [item, onFinish](bool forced) {
        item->Hide();
        onFinish(forced);
    };
    BaseHideAnimation(item->GetNode(), cell, hide, settings->BoardItemDropTime() * FastTimeMod);
}

void ItemsAnimator::RemoveBubble(CellAbstract& cell, OnFinish onFinish)
{
    const Ref item = &cell.BoardItem();
    const auto refresh = [item, onFinish](bool forced) {
        item->UpdateInfo();
        onFinish(forced);
    };
    // The timer goes at once, while only the bubble's picture shrinks; the rest of the view is
    // redrawn at the end.
    item->SetTimerVisible(false);
    BaseHideAnimation(item->RtBubble(), cell, refresh, settings->BoardItemDropTime() * FastTimeMod);
}

void ItemsAnimator::RemoveBlocker(CellAbstract& cell)
{
    const Ref item = &cell.BoardItem();
    item->AssignBlockerItemKey();
    item->SetVisibleIcon(true);
    item->SetVisibleWeb(true);

    // The resting scales are read before `Play` applies its first step, which would set the icon
    // and web to 0. Factors multiply them, so an icon that rests at 0.8 is at 0.4 halfway.
    const auto setScales = [item, icon = item->RtIcon().LocalScale(), web = item->RtWeb().LocalScale(),
                            box = item->RtBlocker().LocalScale(),
                            number = item->RtBlockerLevel().LocalScale()](float itemFactor, float boxFactor) {
        item->RtIcon().SetLocalScale(icon * itemFactor);
        item->RtWeb().SetLocalScale(web * itemFactor);
        item->RtBlocker().SetLocalScale(box * boxFactor);
        item->RtBlockerLevel().SetLocalScale(number * boxFactor);
    };
    const auto step = [setScales](float progress) { setScales(progress, 1 - progress); };
    Play(RemoveBlockerTime, Ease::InOutSine, step, Begin(cell, [item, setScales](bool) {
             // The view may get another blocker one day.
             setScales(1, 1);
             item->AssignBlocker(std::nullopt);
         }));
}

void ItemsAnimator::Drop(CellAbstract& cell, OnFinish onFinish)
{
    Drop(cell, cell.BoardItem().GetNode(), std::move(onFinish), 1);
}

void ItemsAnimator::DropFast(CellAbstract& cell, OnFinish onFinish)
{
    Drop(cell, cell.BoardItem().GetNode(), std::move(onFinish), FastTimeMod);
}

void ItemsAnimator::Drop(CellAbstract& cell, Node& part, OnFinish onFinish, float timeMod)
{
    const auto step = Scaling(&part, 0, 1);
    Play(settings->BoardItemDropTime() * timeMod, Ease::InOutSine, step, Begin(cell, [step, onFinish](bool forced) {
             // The full scale is set before `onFinish`, which may start another animation on the
             // same view.
             step(1);
             onFinish(forced);
         }));
}

void ItemsAnimator::Fly(const std::string& itemKey, const RectTransform& source, CellAbstract& target,
                        OnFinish onFinish)
{
    FlyAlong(Ease::OutQuad, itemKey, source, target, std::move(onFinish));
}

void ItemsAnimator::DropFromBox(const std::string& itemKey, const RectTransform& source, CellAbstract& target,
                                OnFinish onFinish)
{
    FlyAlong(Ease::OutBounce, itemKey, source, target, std::move(onFinish));
}

void ItemsAnimator::FlyAlong(Ease heightCurve, const std::string& itemKey, const RectTransform& source,
                             CellAbstract& target, OnFinish onFinish)
{
    const Ref copy = &GetOrCreateItem();
    copy->AssignKey(itemKey);
    // Only the height follows the curve, while x runs evenly with time, which bends the path. With
    // `OutQuad`, halfway in time the copy has covered half of the width and three quarters of the
    // height.
    const auto step = [copy, heightCurve, grow = Scaling(&target.BoardItem().GetNode(), FlightStartScale, 1),
                       start = UiHelper::WorldCentre(source), end = CentreOf(target.BoardItem())](float progress) {
        PlaceCentre(*copy, {LerpUnclamped(start.x, end.x, progress),
                            LerpUnclamped(start.y, end.y, Evaluate(heightCurve, progress)), end.z});
        grow(progress);
    };
    Play(settings->BoardItemDropTime(), Ease::Linear, step, Begin(target, [this, copy, step, onFinish](bool forced) {
             step(1);
             ReturnItem(*copy);
             onFinish(forced);
         }));
}

void ItemsAnimator::Merge(const UiBoardItemAbstract& draggedItem, CellAbstract& cell, OnFinish onFinish)
{
    const Ref copy = &GetOrCreateItem();
    copy->Assign(draggedItem);
    // One `Begin` spans both the landing and the pulse, so the cell stays busy between them and
    // the merge is counted once.
    const OnFinish end = Begin(cell, [this, copy, merged = Ref(&cell.BoardItem()), onFinish](bool forced) {
        merged->UpdateInfo();
        ReturnItem(*copy);
        onFinish(forced);
    });
    const auto land = [travel = Travelling(copy, draggedItem, cell),
                       grow = Scaling(&copy->GetNode(), 1, RaisedScale)](float progress) {
        grow(progress);
        travel(progress);
    };
    Play(settings->BoardItemMergeMoveTime(), Ease::InOutSine, land, [this, copy, end](bool forced) {
        if (forced)
        {
            // No second tween may start here; `end` returns the copy, which also resets its raised
            // scale.
            end(true);
        }
        else
        {
            Play(settings->BoardItemMergeTime(), Ease::InOutSine, Scaling(&copy->GetNode(), RaisedScale, 1), end);
        }
    });
}

void ItemsAnimator::MoveBubble(const CellAbstract& from, CellAbstract& to, OnFinish onFinish)
{
    const Ref copy = &GetOrCreateItem();
    copy->Assign(from.BoardItem());
    copy->SetTaskMark(false);
    // Covers the flight and, through `Drop`, the bubble's growth.
    const OnFinish end = Begin(to, std::move(onFinish));
    Play(settings->BoardItemMoveTime(), Ease::InOutSine, Travelling(copy, from, to),
         [this, copy, cell = Ref(&to), end](bool forced) {
             UiBoardItemAbstract& item = cell->BoardItem();
             item.SetVisibleIcon(true);
             item.UpdateInfo();
             ReturnItem(*copy);
             if (forced)
             {
                 end(true);
             }
             else
             {
                 // `Drop` calls `Begin` again, so the count goes from 1 to 2. When the bubble has
                 // grown, `end` takes it to 1 and `Drop` itself to 0, and the listener hears both.
                 Drop(*cell, item.RtBubble(), end, FastTimeMod);
             }
         });
}

void ItemsAnimator::Move(CellAbstract& source, CellAbstract& cell, PairHintController& hint)
{
    MoveInternal(source.BoardItem(), cell, hint, {});
    // Hidden only now, because `MoveInternal` reads the source's content and centre.
    source.BoardItem().Hide();
}

void ItemsAnimator::Move(UiBoardItemAbstract& draggedItem, CellAbstract& cell, PairHintController& hint,
                         OnFinish onFinish)
{
    MoveInternal(draggedItem, cell, hint, std::move(onFinish));
}

void ItemsAnimator::MoveInternal(UiBoardItemAbstract& item, CellAbstract& cell, PairHintController& hint,
                                 OnFinish onFinish)
{
    const Ref copy = &GetOrCreateItem();
    const Ref destination = &cell.BoardItem();
    // The copy takes the content before anything is hidden, and carries it until the end.
    copy->Assign(item);
    destination->Hide();
    hint.CopyAnimation(item, *copy);
    Play(settings->BoardItemMoveTime(), Ease::InOutSine, Travelling(copy, item, cell),
         Begin(cell, [this, copy, destination, hint = Ref(&hint), onFinish](bool forced) {
             // The content and the wobble must be taken from the copy before `ReturnItem` hides it
             // and frees it for another animation.
             destination->Assign(*copy);
             hint->CopyAnimation(*copy, *destination);
             hint->RefreshAnimation();
             ReturnItem(*copy);
             onFinish(forced);
         }));
}

// The view leaves the pool while in use, so animations that overlap get different copies. Each one
// taken must go back through `ReturnItem` once: returned twice, it could serve two flights
// together.
UiBoardItemAbstract& ItemsAnimator::GetOrCreateItem()
{
    if (itemsPool.empty())
    {
        itemsPool.emplace_back(&UiHelper::CreateElementFromTemplate(*itemTemplate, itemsContainer->GetNode()));
    }
    UiBoardItemAbstract& item = *itemsPool.back();
    itemsPool.pop_back();
    item.Setup(*settings);
    return item;
}

void ItemsAnimator::ReturnItem(UiBoardItemAbstract& item)
{
    item.Hide();
    // A merge can be cut off with its copy still enlarged, and the next user expects scale 1.
    SetScale(item.GetNode(), 1);
    itemsPool.emplace_back(&item);
}

} // namespace Game::MergeGames::Common
