#pragma once

#include "game/merge/common/scene/board_scene.h"

#include <memory>

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class PairHintController;

/// The hint of a pair to merge, which wobbles once the player has been idle for `IdleTime` seconds. The scene owns one
/// and keeps the names that the parts and the subclasses call: `TryStartHintController` and `RestartHint`. The parts
/// that end or move the hint reach its controller through `Controller`, which scripts read as "hintController".
class BoardHint
{
public:
    static constexpr float IdleTime = 1;

    struct Uses
    {
        IBoardScene& scene;
        const std::shared_ptr<BaseBoardAbstract>& board;
    };

    explicit BoardHint(const Uses& uses) : uses(uses) {}

    /// Makes the controller; null until then.
    void SetUp(OrvelEngine::IAnimationHandler& animations);
    const std::shared_ptr<PairHintController>& Controller() const { return controller; }

    /// Ends the hint, and counts the idle time from 0.
    void Restart();
    /// Lets the idle time go on unless a pair wobbles.
    void TryStart();
    /// For every frame in which the player could act.
    void Update();

private:
    void FindPair();

    Uses uses;
    std::shared_ptr<PairHintController> controller;
};

} // namespace Game::MergeGames::Common
