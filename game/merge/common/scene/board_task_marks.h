#pragma once

#include "game/merge/common/scene/board_scene.h"

#include <memory>
#include <set>
#include <string>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BoardDrag;
class BoardSelection;
class TaskBoardAbstract;

/// The marks on the board's items that the open tasks want, and the task row's marks and order that follow from them.
/// The scene owns one and keeps the names that scripts and the parts call: `MarkTaskItems` and
/// `MarkTaskItemsUnlessForced`.
class BoardTaskMarks
{
public:
    /// What a board adds to the marks.
    class Hooks
    {
    public:
        /// The marks have been brought in line with the keys that the open tasks ask for.
        virtual void OnTaskItemsMarked(const std::set<std::string>& /*openKeys*/) {}

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        /// The panel is told when its item gains or loses its mark.
        const BoardSelection& selection;
        /// The carried item keeps its mark.
        const BoardDrag& drag;
        const std::shared_ptr<BaseBoardAbstract>& board;
        const Ref<TaskBoardAbstract>& taskBoard;
    };

    explicit BoardTaskMarks(const Uses& uses) : uses(uses) {}

    /// Marks each usable item whose key an open task asks for, and unmarks the others; an item on the move keeps its
    /// mark until it lands. Then the task row marks and orders its tasks by the marked keys.
    void Refresh();

private:
    Uses uses;
};

} // namespace Game::MergeGames::Common
