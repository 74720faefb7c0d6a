// The bots of a tournament's match: each drawn from the match's seed, so that every reading of a leaderboard finds
// them where the clock has brought them.
#include "tools/services/tournaments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Services::Tournaments
{

namespace
{

std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

/// A number from 0 to 1 drawn from a hash.
double Unit(std::uint64_t hash)
{
    return static_cast<double>(hash >> 11) / static_cast<double>(1ULL << 53);
}

/// How many points an hour of play brings a bot of the type before the tournament's pace.
double BotPointsPerHour(std::string_view type)
{
    return type == boardEvent ? 120 : 40;
}

} // namespace

Standing Bot(const Server& server, const Tournament& tournament, const Match& match, int index, std::int64_t now)
{
    const std::uint64_t hash = Mix(static_cast<std::uint64_t>(match.seed) ^ Mix(static_cast<std::uint64_t>(index)));
    Standing bot;
    char id[17];
    std::snprintf(id, sizeof(id), "%016llx", static_cast<unsigned long long>(Mix(hash)));
    bot.externalId = id;
    if (!server.bots.empty())
    {
        bot.name = server.bots[Mix(hash + 1) % server.bots.size()].name;
    }
    const std::int64_t length = tournament.end - tournament.start;
    const std::int64_t step = std::clamp<std::int64_t>(length / 288, 1000, 5 * 60 * 1000);
    const std::int64_t slot = step * 12;
    const std::int64_t begin = tournament.start + static_cast<std::int64_t>(Unit(Mix(hash + 2)) * length * 0.25);
    const std::int64_t until = std::min(now, tournament.end);
    const double rate =
        BotPointsPerHour(tournament.type) * (0.3 + 1.4 * Unit(Mix(hash + 3))) * tournament.settings.pace;
    const double perStep = rate * static_cast<double>(step) / hourMs;
    double points = 0;
    bot.timeMs = begin;
    for (std::int64_t at = begin + step; at <= until; at += step)
    {
        if (Unit(Mix(hash ^ Mix(static_cast<std::uint64_t>(at / slot)))) < 0.35)
        {
            continue;
        }
        const double before = std::floor(points);
        points += perStep * (0.5 + Unit(Mix(hash + static_cast<std::uint64_t>(at))));
        if (std::floor(points) > before)
        {
            bot.timeMs = at;
        }
    }
    bot.score = static_cast<std::int64_t>(std::floor(points));
    return bot;
}

} // namespace Services::Tournaments
