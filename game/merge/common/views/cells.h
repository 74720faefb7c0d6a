#pragma once

#include "game/merge/common/views/ui_board_item_abstract.h"
#include "platform/ui/events/handlers.h"

namespace Platform
{
class Button;
class Image;
} // namespace Platform

namespace Game::MergeGames::Common
{

class CellAbstract;
class TaskCellAbstract;

/// Hears what the player does with the cells of a board.
class IItemEventsHandler : public virtual Object
{
public:
    virtual void OnClickItem(CellAbstract& cell) = 0;
    virtual void OnBeginDragItem(CellAbstract& cell, const PointerEvent& event) = 0;
    virtual void OnDragItem(CellAbstract& cell, const PointerEvent& event) = 0;
    virtual void OnEndDragItem(CellAbstract& cell, const PointerEvent& event) = 0;
};

class ITaskEventsHandler : public virtual Object
{
public:
    virtual void OnClickTask(TaskCellAbstract& cell) = 0;
};

/// A place that shows at most one item. A drop looks at the very node under the pointer, so a cell needs a hit area
/// on its own node, and nothing below it may have one.
class BaseCellAbstract : public UiComponent
{
public:
    static void Describe(Type<BaseCellAbstract>& type);

    int Index() const { return index; }
    virtual UiBaseBoardItem& BoardItem() const = 0;

    /// An animation is working on the cell, so taps, drops and searches leave it alone.
    bool HasAnimation() const { return hasAnimation; }
    void SetHasAnimation(bool value) { hasAnimation = value; }
    bool HasItem() const { return BoardItem().IsActive(); }
    bool IsFree() const { return !HasItem() && !hasAnimation; }
    bool Visible() const { return GetNode().ActiveSelf(); }
    void SetVisible(bool value) { GetNode().SetActive(value); }

    /// The cell's centre in screen pixels.
    Vector2 GetScreenPos(const Canvas& parentCanvas) const;
    /// Empties and hides the cell.
    virtual void Clear();

protected:
    void Setup(int cellIndex, std::string_view namePrefix);

private:
    int index = 0;
    bool hasAnimation = false;
};

/// A cell of the board. It passes taps and drags on to its handler.
class CellAbstract : public BaseCellAbstract,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerClickHandler
{
public:
    static void Describe(Type<CellAbstract>& type);

    /// Once for each cell; it is left hidden.
    void Initialize(int cellIndex, IItemEventsHandler* eventsHandler, const MergeGameSettingsAbstract& settings);
    UiBoardItemAbstract& BoardItem() const override { return *uiBoardItem; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

private:
    Ref<UiBoardItemAbstract> uiBoardItem;
    Ref<IItemEventsHandler> handler;
};

/// A cell of the task panel. Its button belongs on the cell's own node.
class TaskCellAbstract : public BaseCellAbstract
{
public:
    static void Describe(Type<TaskCellAbstract>& type);

    /// Once for each cell.
    void Initialize(int cellIndex, ITaskEventsHandler* eventsHandler, const MergeGameSettingsAbstract& settings);
    UiBoardTaskItemAbstract& BoardItem() const override { return *taskBoardItem; }
    void Clear() override;

    /// The task's place in the level's list; -1 after Clear.
    int TaskIndex() const { return taskIndex; }
    void SetTaskIndex(int value) { taskIndex = value; }

    virtual void OnPointerClick();

private:
    Ref<UiBoardTaskItemAbstract> taskBoardItem;
    Ref<Button> taskButton;
    Ref<ITaskEventsHandler> handler;
    int taskIndex = -1;
};

/// The background of a board cell.
class CellBack final : public UiComponent
{
public:
    static void Describe(Type<CellBack>& type);

    void Show() { GetNode().SetActive(true); }
    void Hide() { GetNode().SetActive(false); }

private:
    Ref<Image> image;
};

} // namespace Game::MergeGames::Common
