/*
 * Draws a row of event stages in which waypoint and slider belong together by index.
 * `GameEventProgress` passes activity, progress and mode on to the element at that index, and each
 * `GameEventWaypoint` switches its own nodes to match its mode and done state.
 */
#include "game/events/widgets/game_event_progress.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"
#include "platform/ui/controls/slider.h"

namespace Game::GameEvents
{

void GameEventWaypoint::Describe(Type<GameEventWaypoint>& type)
{
    type.Base<Component>()
        .Field("wpProgress", &GameEventWaypoint::wpProgress)
        .Field("wpDone", &GameEventWaypoint::wpDone)
        .Field("lbSmall", &GameEventWaypoint::lbSmall)
        .Field("lbBig", &GameEventWaypoint::lbBig)
        .Field("glow", &GameEventWaypoint::glow)
        .Property("Mode", &GameEventWaypoint::GetMode)
        .Property("Done", &GameEventWaypoint::Done)
        .Method("SetMode", &GameEventWaypoint::SetMode)
        .Method("SetDone", &GameEventWaypoint::SetDone)
        .Method("SetActive", &GameEventWaypoint::SetActive);
}

void GameEventWaypoint::OnCreate()
{
    Show(wpDone, false);
    // `_mode` starts at -1, which is no valid mode, so this first call passes the equality check
    // and sets every picture node.
    SetMode(Plain);
}

void GameEventWaypoint::Show(const Ref<Node>& node, bool value)
{
    if (node)
    {
        node->SetActive(value);
    }
}

void GameEventWaypoint::SetMode(int mode)
{
    if (mode == _mode)
    {
        return;
    }
    _mode = mode;
    // Each picture is compared with the mode on its own, so a mode outside the enum, such as 3,
    // hides them all. The glow is shared by both loot box sizes.
    Show(wpProgress, mode == Plain);
    Show(lbSmall, mode == SmallLootBox);
    Show(lbBig, mode == BigLootBox);
    Show(glow, mode == SmallLootBox || mode == BigLootBox);
}

void GameEventWaypoint::SetDone(bool value)
{
    if (value == _done)
    {
        return;
    }
    _done = value;
    Show(wpDone, value);
    // The picture gives way to the done mark and returns when done is taken back.
    ShowModePicture(!value);
}

void GameEventWaypoint::ShowModePicture(bool value)
{
    switch (_mode)
    {
    case BigLootBox:
        Show(lbBig, value);
        Show(glow, value);
        break;
    case SmallLootBox:
        Show(lbSmall, value);
        Show(glow, value);
        break;
    case Plain:
        Show(wpProgress, value);
        break;
    default:
        break;
    }
}

void GameEventWaypoint::SetActive(bool value)
{
    GetNode().SetActive(value);
}

void GameEventProgress::Describe(Type<GameEventProgress>& type)
{
    type.Base<UI::MultipleObjectsProgressAbstract>()
        .Field("wpList", &GameEventProgress::wpList)
        .Field("wpSliders", &GameEventProgress::wpSliders)
        .Method("SetObjActive", &GameEventProgress::SetObjActive)
        .Method("SetObjValue", &GameEventProgress::SetObjValue)
        .Method("SetWaypointMode", &GameEventProgress::SetWaypointMode);
}

void GameEventProgress::SetObjActive(int index, bool value)
{
    // Both lists need an entry for the index; `at` throws `std::out_of_range` if one is missing.
    wpList.at(index)->SetActive(value);
    wpSliders.at(index)->GetNode().SetActive(value);
}

void GameEventProgress::SetObjValue(int index, float value)
{
    // A stage is done from 1 upwards: 0.6 fills the slider to 0.6 and leaves the waypoint open, 1
    // sets the mark.
    wpList.at(index)->SetDone(value >= 1);
    wpSliders.at(index)->SetValue(value);
}

void GameEventProgress::SetWaypointMode(int index, int mode)
{
    // Unlike the setters above, a bad index is logged and ignored. With five waypoints 0 to 4
    // pass, which the unchecked access below relies on.
    if (index < 0 || index >= MaxObjCount())
    {
        ConsoleLogger(typeid(*this)).Error("Waypoint index out of range!");
        return;
    }
    wpList[index]->SetMode(mode);
}

} // namespace Game::GameEvents
