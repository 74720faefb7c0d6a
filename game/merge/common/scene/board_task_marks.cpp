#include "game/merge/common/scene/board_task_marks.h"

#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/board_drag.h"
#include "game/merge/common/scene/board_selection.h"
#include "game/merge/common/views/task_board_abstract.h"

namespace Game::MergeGames::Common
{

void BoardTaskMarks::Refresh()
{
    const std::set<std::string> openKeys = uses.taskBoard->GetLockedCellsSummary();
    UiBoardItemAbstract* infoItem = uses.selection.InfoItem();
    const bool infoItemWasMarked = infoItem && infoItem->TaskMark();
    std::set<std::string> markedKeys;
    const auto mark = [&](UiBoardItemAbstract& item) {
        if (!item.IsUsable())
        {
            return;
        }
        item.SetTaskMark(openKeys.contains(item.Key()));
        if (item.TaskMark())
        {
            markedKeys.insert(item.Key());
        }
    };
    for (const CellAbstract* cell : uses.board->GetCellsWithItems())
    {
        if (!cell->HasAnimation())
        {
            mark(cell->BoardItem());
        }
    }
    // A task must not lose its mark, and its place in the row, while its item is being carried to it.
    if (uses.drag.Active())
    {
        mark(*uses.drag.View());
    }

    // The panel tells whether a task wants its item.
    if (infoItem && infoItem->TaskMark() != infoItemWasMarked)
    {
        uses.scene.UpdateCellInfo(infoItem);
    }
    uses.taskBoard->MarkTaskItems(markedKeys);
    uses.hooks.OnTaskItemsMarked(openKeys);
}

} // namespace Game::MergeGames::Common
