/*
 * Works out how long the player's energy needs to fill up and hands that delay, with localized
 * texts, to the notification provider. NotificationEvent needs the "common" string group and
 * schedules nothing without it. With a player present it considers the ordinary energy and, while
 * a merge event runs, the event energy too; the last reminder needs no player. Nothing is kept
 * between calls, so the delays come afresh from the handlers and their timers.
 */
#include "game/economy/local_notifications.h"

#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/economy/player_game.h"
#include "game/events/game_events_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game
{

namespace
{

constexpr std::string_view StringsGroup = "common";
constexpr int ComeBackSeconds = 3 * 24 * 60 * 60;

void Schedule(const LocaleGroup& strings, std::string_view titleKey, std::string_view messageKey, int seconds)
{
    if (seconds < 1)
    {
        return;
    }
    const std::optional<std::string> title = strings.TryGetString(titleKey);
    const std::optional<std::string> message = strings.TryGetString(messageKey);
    // Only the message is required. A missing title falls back to the product name.
    if (!message)
    {
        EngineLog.WarningFormat("extern_OnScheduleLocalNotifications. Key '%{0}' in group '%{1}' doesn't exists.",
                                messageKey, StringsGroup);
    }
    else if (auto* provider = Container::Get<ILocalNotificationProvider>())
    {
        provider->Schedule(title.value_or(AppInfo::ProductName()), *message, seconds);
    }
}

int SecondsUntilFull(const Currencies::IEnergyHandler& energy)
{
    const IScheduledTimer& timer = *energy.EnergyTimer();
    // More than a period left means that the clock was set back since the unit began: the refill begins it afresh as
    // the game leaves, which it hears only after this.
    const auto period = static_cast<float>(timer.TotalTime().TotalSeconds());
    auto remaining = std::max(static_cast<float>(timer.GetTimeRemains().TotalSeconds()), 0.0f);
    if (timer.IsActive() && remaining > period)
    {
        remaining = period;
    }
    // The unit in progress is already covered by `remaining`, so it is taken off the whole units.
    // With a cap of 30, energy 10, a fill time of 120 and 50 seconds left, 19 units remain: 50 +
    // 19 * 120 = 2330 seconds.
    const int wholeUnits = energy.EnergyCap() - energy.Energy() - (remaining > 0 ? 1 : 0);
    const float seconds =
        std::floor(remaining + static_cast<float>(std::int64_t{energy.GetEnergyFillTime()} * wholeUnits));
    // A cap that no lifetime fills takes longer than the count of seconds holds.
    constexpr int MostSeconds = std::numeric_limits<int>::max();
    // As a float the limit rounds up to 2^31, so the strict comparison keeps that value itself
    // away from the cast, which could not hold it.
    return seconds < static_cast<float>(MostSeconds) ? static_cast<int>(seconds) : MostSeconds;
}

void ScheduleRefill(const LocaleGroup& strings, const Currencies::IEnergyHandler& energy)
{
    // The half is an integer division: with a cap of 5 it is 2, so energy 1 brings a reminder and
    // energy 2 does not.
    if (!energy.InfiniteEnergy() && energy.Energy() < energy.EnergyCap() / 2)
    {
        Schedule(strings, "NTF_ENERGY_REFILL_TITLE", "NTF_ENERGY_REFILL_MSG", SecondsUntilFull(energy));
    }
}

bool IsMergeEventRunning()
{
    const auto* events = Container::TryGet<GameEvents::IGameEventsManager>();
    return events && std::ranges::any_of(events->GetActiveEvents(), [](const GameEvents::IGameEventInfo* event) {
               return event->State() == OrvelEngine::GameEvents::EventState::Started &&
                      event->HasType(GameEvents::GameEventType::EventMerge);
           });
}

} // namespace

void NotificationEvent()
{
    const LocaleManager* locale = LocaleManager::Instance();
    if (!locale || !locale->IsGroupExists(StringsGroup))
    {
        return;
    }
    const std::shared_ptr<LocaleGroup> strings = locale->GetGroup(StringsGroup);

    if (const auto* player = Container::TryGet<IPlayerGame>())
    {
        ScheduleRefill(*strings, *player->EnergyHandler());
        if (IsMergeEventRunning())
        {
            ScheduleRefill(*strings, *player->EventEnergyHandler());
        }
    }
    Schedule(*strings, "NTF_RETURN_PLAYER_TITLE", "NTF_RETURN_PLAYER_MSG", ComeBackSeconds);
}

} // namespace Game
