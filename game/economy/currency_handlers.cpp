/*
 * Answers the engine's questions about energy and stars. Energy capacity and fill time are asked
 * of the Lua configuration at each call, while stars refuse losses and send each new total to the
 * leaderboard after the commit.
 */
#include "game/economy/currency_handlers.h"

#include "engine/core/container.h"
#include "engine/online/leaderboard_service.h"
#include "engine/scripting/lua_app_scripts.h"
#include "game/economy/constants.h"

namespace Game
{

namespace
{

constexpr int FallbackFillSeconds = 180;

// Empty when there is no configuration helper, so that each caller can choose its own fallback: 0
// for a capacity, a time for the filling.
std::optional<int> AskConfig(std::string_view function)
{
    LuaScriptHelper* config = LuaAppConfig::LuaHelper();
    return config ? config->CallFunction<int>(function) : std::nullopt;
}

int AskFillTime(const Currencies::IEnergyHandler& handler, std::string_view function)
{
    if (const std::optional<int> seconds = AskConfig(function))
    {
        return *seconds;
    }
    ConsoleLogger(typeid(handler)).ErrorFormat("GetEnergyFillTime: Function '{0}' not found!", function);
    // A timer that already has a length keeps it: one of 120 seconds gives 120. Without a timer,
    // or with one shorter than a second, the result is 180.
    const IScheduledTimer* timer = handler.EnergyTimer();
    return timer && timer->TotalSeconds() >= 1 ? timer->TotalSeconds() : FallbackFillSeconds;
}

} // namespace

int EnergyHandler::GetEnergyCap() const
{
    return AskConfig("game_settings.MaxEnergy").value_or(0);
}

int EnergyHandler::GetEnergyFillTime() const
{
    return AskFillTime(*this, "game_settings.EnergyFillTime");
}

int EventEnergyHandler::GetEnergyCap() const
{
    return AskConfig("extern_GetEventEnergyCapacity").value_or(0);
}

int EventEnergyHandler::GetEnergyFillTime() const
{
    return AskFillTime(*this, "extern_GetEventEnergyFillTime");
}

bool StarsHandler::IsModificationForbidden(std::int64_t modifier) const
{
    if (modifier < 0)
    {
        ConsoleLogger("StarsHandler").Warning("Stars can only be added.");
    }
    return modifier < 0;
}

void StarsHandler::CurrencyChanged(std::int64_t value)
{
    // The leaderboard's queue is kept apart from the save, and is written at once. Handed over before the balance's
    // commit, a game ended in between would post stars that the save never got.
    leaderboardPost.Run([value] {
        // Looked up when the post runs, so without a leaderboard service the post is simply
        // skipped.
        if (auto* leaderboard = Container::TryGet<Services::ILeaderboardService>())
        {
            leaderboard->SchedulePostScore(Constants::StarsLeaderboardId(), static_cast<double>(value));
        }
    });
}

} // namespace Game
