#pragma once

#include "game/bank/bank_manager.h"
#include "tests/support/fake_billing_client.h"
#include "tests/support/game_test.h"

namespace Game::Bank
{

/// The whole game, with its own bank, over a fake store that describes every product of the bank's configuration
/// but one.
class BankTest : public Testing::GameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// After each start of the game.
    void StartBank();
    /// Takes the game's bank and lets the store answer its start.
    void CreateBank();
    /// Delivers what the store has queued, frame by frame.
    void Answer();
    std::int64_t Balance(CurrencyType currency) const;

    Testing::FakeStore store;
    Ref<BankManager> bank;
    /// Each end of a purchase: its state and the pack's product id.
    std::vector<std::string> completions;
};

} // namespace Game::Bank
