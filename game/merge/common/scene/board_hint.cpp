/*
 * Waits for the player to be idle, then asks the board for a pair and has the controller animate
 * it. `SetUp` must come first, since the other methods use the controller without a test.
 */
#include "game/merge/common/scene/board_hint.h"

#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"

namespace Game::MergeGames::Common
{

void BoardHint::SetUp(OrvelEngine::IAnimationHandler& animations)
{
    controller = std::make_shared<PairHintController>(
        IdleTime, Callback<void()>(uses.scene.CallbackOwner(), [this] { FindPair(); }), animations);
}

void BoardHint::Restart()
{
    controller->Reset();
    controller->EnableTimer();
}

void BoardHint::TryStart()
{
    if (!controller->Active())
    {
        controller->EnableTimer();
    }
}

void BoardHint::Update()
{
    controller->Update();
}

void BoardHint::FindPair()
{
    // A board with no pair to offer simply starts no animation.
    if (const auto pair = uses.board->TryFindPairForHint())
    {
        controller->CreatePairAnimation({pair->begin(), pair->end()});
    }
}

} // namespace Game::MergeGames::Common
