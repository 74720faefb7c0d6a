/*
 * Ties each place on a board or task panel to one item view and passes the player's input to a
 * handler. Initialize numbers the cell, names its nodes and sets up the item view, so it has to
 * run before an item is assigned. Whether a cell holds an item is read from the view's key, so the
 * cell keeps no second copy of that fact. Without a handler, input is dropped silently.
 */
#include "game/merge/common/views/cells.h"

#include "engine/core/scene_utils.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"

namespace Game::MergeGames::Common
{

void BaseCellAbstract::Describe(Type<BaseCellAbstract>& type)
{
    using Self = BaseCellAbstract;
    type.Base<UiComponent>()
        .Property("Index", &Self::Index)
        .Property("BoardItem", &Self::BoardItem)
        .Property("BaseBoardItem", &Self::BoardItem)
        .Property("HasAnimation", &Self::HasAnimation)
        .Property("HasItem", &Self::HasItem)
        .Property("IsFree", &Self::IsFree)
        .Property("Visible", &Self::Visible, &Self::SetVisible)
        .Method("GetScreenPos", &Self::GetScreenPos);
}

void BaseCellAbstract::Setup(int cellIndex, std::string_view namePrefix)
{
    index = cellIndex;
    GetNode().SetName(Format("{0}{1:D2}", namePrefix, index));
}

Vector2 BaseCellAbstract::GetScreenPos(const Canvas& parentCanvas) const
{
    return Utils::CanvasToScreenPoint(UiHelper::WorldCentre(GetRectTransform()).XY(), parentCanvas).XY();
}

void BaseCellAbstract::Clear()
{
    // Hiding the view empties its key, so HasItem turns false at once. The animation flag is left
    // alone: a cell cleared in the middle of an animation is not free until
    // SetHasAnimation(false).
    BoardItem().Hide();
    SetVisible(false);
    // The view is reused, so a hint stopped halfway would leave the next item enlarged and tilted.
    BoardItem().CancelPairAnimation();
}

void CellAbstract::Describe(Type<CellAbstract>& type)
{
    type.Base<BaseCellAbstract>().Field("uiBoardItem", &CellAbstract::uiBoardItem);
}

void CellAbstract::Initialize(int cellIndex, IItemEventsHandler* eventsHandler,
                              const MergeGameSettingsAbstract& settings)
{
    Setup(cellIndex, "cell_");
    handler = eventsHandler;
    uiBoardItem->GetNode().SetName(Format("citem_{0:D2}", cellIndex));
    uiBoardItem->Setup(settings);
    SetVisible(false);
}

void CellAbstract::OnBeginDrag(PointerEvent& event)
{
    // Only the start of a drag requires an item. Later drag events are passed on regardless, since
    // the item may have left the cell by then, so a handler can hear an end without having heard a
    // beginning.
    if (handler && HasItem())
    {
        handler->OnBeginDragItem(*this, event);
    }
}

void CellAbstract::OnDrag(PointerEvent& event)
{
    if (handler)
    {
        handler->OnDragItem(*this, event);
    }
}

void CellAbstract::OnEndDrag(PointerEvent& event)
{
    if (handler)
    {
        handler->OnEndDragItem(*this, event);
    }
}

void CellAbstract::OnPointerClick(PointerEvent& /*event*/)
{
    if (handler)
    {
        // Empty cells report clicks too; the handler has to check for an item itself.
        handler->OnClickItem(*this);
    }
}

void TaskCellAbstract::Describe(Type<TaskCellAbstract>& type)
{
    type.Base<BaseCellAbstract>()
        .Field("taskBoardItem", &TaskCellAbstract::taskBoardItem)
        .Field("taskButton", &TaskCellAbstract::taskButton)
        .Property("TaskIndex", &TaskCellAbstract::TaskIndex);
}

void TaskCellAbstract::Initialize(int cellIndex, ITaskEventsHandler* eventsHandler,
                                  const MergeGameSettingsAbstract& settings)
{
    Setup(cellIndex, "cell_");
    handler = eventsHandler;
    // Each run subscribes to the button, which is one reason to initialize a cell only once.
    // Unlike a board cell, this one is not hidden here; only its item view is.
    taskButton->OnClick.AddListener(this, &TaskCellAbstract::OnPointerClick);
    taskBoardItem->Setup(settings);
    taskBoardItem->GetNode().SetName(Format("tcitem_{0:D2}", cellIndex));
}

void TaskCellAbstract::Clear()
{
    BaseCellAbstract::Clear();
    // The index would otherwise still name the task that the cell showed last.
    taskIndex = -1;
}

void TaskCellAbstract::OnPointerClick()
{
    if (handler)
    {
        handler->OnClickTask(*this);
    }
}

void CellBack::Describe(Type<CellBack>& type)
{
    type.Base<UiComponent>().Field("image", &CellBack::image);
}

} // namespace Game::MergeGames::Common
