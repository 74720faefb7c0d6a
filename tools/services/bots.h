#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Services
{

class Transaction;

/// The stars of a player who has finished every level of the shipped game, and how many levels there are.
inline constexpr double finishedGameStars = 128;
inline constexpr int finishedGameLevels = 31;

/// A bot as a leaderboard shows it at one moment.
struct BotRow
{
    std::string publicId;
    std::optional<std::string> name;
    std::string country;
    double stars = 0;
    int level = 1;
    std::int64_t timeMs = 0;
};

/// Every bot (of one country, unless it is empty) with the stars it has grown to by `nowMs`.
std::vector<BotRow> ReadBots(Transaction& transaction, const std::string& country, std::int64_t nowMs);

/// The level that goes with a number of stars, as a player who earned them would have it.
int LevelForStars(double stars);

} // namespace Services
