#pragma once

#include "engine/ui/hud/multiple_objects_progress.h"
#include "game/ui/vocabulary.h"

#include <vector>

namespace Platform
{
class Slider;
}

namespace Game::GameEvents
{

/// One stop of an event's stage row: a plain waypoint, a small or a big loot box, and a done mark over it.
class GameEventWaypoint : public Component
{
public:
    enum Mode
    {
        Plain = 0,
        SmallLootBox = 1,
        BigLootBox = 2,
    };

    static void Describe(Type<GameEventWaypoint>& type);

    int GetMode() const { return _mode; }
    void SetMode(int mode);
    bool Done() const { return _done; }
    void SetDone(bool value);
    void SetActive(bool value);

protected:
    void OnCreate() override;

private:
    /// The picture of the present mode, which the done mark covers.
    void ShowModePicture(bool value);
    static void Show(const Ref<Node>& node, bool value);

    Ref<Node> wpProgress;
    Ref<Node> wpDone;
    Ref<Node> lbSmall;
    Ref<Node> lbBig;
    Ref<Node> glow;
    int _mode = -1;
    bool _done = false;
};

/// A row of waypoints joined by bars, which the event's screens fill with its stage progress.
class GameEventProgress : public UI::MultipleObjectsProgressAbstract
{
public:
    static void Describe(Type<GameEventProgress>& type);

    int MaxObjCount() const override { return static_cast<int>(wpList.size()); }
    void SetObjActive(int index, bool value) override;
    void SetObjValue(int index, float value) override;
    void SetWaypointMode(int index, int mode);

private:
    std::vector<Ref<GameEventWaypoint>> wpList;
    std::vector<Ref<Slider>> wpSliders;
};

} // namespace Game::GameEvents
