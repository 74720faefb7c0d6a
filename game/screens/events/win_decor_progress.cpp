/*
 * Checks the window's two arguments and hands them to the progress strip, which does the drawing.
 */
#include "game/screens/events/win_decor_progress.h"

#include "game/events/stage_points.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void WinDecorProgress::Describe(Type<WinDecorProgress>& type)
{
    type.Base<WindowAbstract>().Field("progress", &WinDecorProgress::progress);
}

void WinDecorProgress::Initialize(const WindowArgs& args)
{
    // A missing object and one of another class both give null here, and so end in the exception
    // below.
    const auto* points = dynamic_cast<const MergeGames::MergeEvent1::StagePoints*>(args[0].IfObject());
    if (!points)
    {
        throw std::invalid_argument("WinDecorProgress: no stage points");
    }
    // An XP argument that is no integer counts as 0.
    progress->Setup(args[1].GetOr<int>(0), *points);
}

} // namespace Game::Windows
