#pragma once

#include "game/bank/bank_manager.h"
#include "platform/services/test_store.h"
#include "platform/time/time_span.h"
#include "tests/support/game_test.h"

namespace Game::Bank
{

/// The whole game with its bank, over the desktop's test store, whose sheet a setting answers.
class BankTest : public Testing::GameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// After each start of the game.
    void StartBank();
    /// Takes the game's bank and lets the store answer its start.
    void CreateBank();
    /// Quits, lets `wallTime` pass, starts again and lets the store answer its start.
    void Restart(TimeSpan wallTime);
    /// What the test store's sheet answers from now on: "Buy", "Cancel", "Pending"...
    static void AnswerSheet(std::string_view answer);
    /// Lets the store answer what it was asked.
    static void Answer();
    static std::int64_t Balance(CurrencyType currency);

    Ref<BankManager> bank;
    /// Each end of a purchase: its state and the pack's product id.
    std::vector<std::string> completions;
};

} // namespace Game::Bank
