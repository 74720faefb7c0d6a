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

/// What a bot has grown to at one moment.
struct BotRow
{
    double stars = 0;
    int level = 1;
    std::int64_t timeMs = 0;
};

/// A bot as it was seeded. Nothing changes it afterwards, so a copy may keep them in memory.
struct Bot
{
    std::string publicId;
    std::optional<std::string> name;
    std::string country;
    double startStars = 0;
    double finalStars = 0;
    double starsPerDay = 0;
    std::int64_t startMs = 0;

    /// The bot with the stars it has grown to by `nowMs`.
    BotRow At(std::int64_t nowMs) const;
};

std::vector<Bot> LoadBots(Transaction& transaction);

/// The level that goes with a number of stars, as a player who earned them would have it.
int LevelForStars(double stars);

} // namespace Services
