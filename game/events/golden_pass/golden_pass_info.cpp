#include "game/events/golden_pass/golden_pass_info.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/economy/energy_handler.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/badges/badge_handler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/remote_config_json.h"
#include "game/economy/currency_helper.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/economy/reward.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/waits.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;

const ConsoleLogger Logger;

constexpr const char* PassWindow = "WinGoldenPass";
constexpr const char* IntroWindow = "WinGoldenPassIntro";
constexpr const char* FinishedWindow = "WinGoldenPassFinished";

TimeSpan DaysToSpan(float days)
{
    return TimeSpan::FromMilliseconds(std::round(static_cast<double>(days) * 24.0 * 3600.0 * 1000.0));
}

OrvelEngine::Windows::IWindowsManager* Windows()
{
    return Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
}

OrvelEngine::Windows::IWindowsQueue* WindowsQueue()
{
    return dynamic_cast<OrvelEngine::Windows::IWindowsQueue*>(Windows());
}

void SetNewItemBadge(bool on)
{
    if (auto* badges = Container::TryGet<OrvelEngine::UI::Badges::IBadgeHandler>())
    {
        badges->SetBadgeStatus(GameEventGoldenPassInfo::NewItemBadge, on ? 1 : 0);
    }
}

/// A table whose "lootbox" holds a chest's type is that chest; any other table is a reward; a text is a chest's loot
/// table.
IGameEventGoldenPassInfo::ItemReward ReadReward(const Value& value, const std::string& source)
{
    auto* lootBoxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    if (const auto table = value.TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr))
    {
        if (const auto type = OrvelEngine::ConvertLuaValue<Types::LootBoxes::LootBoxType>(table->Get(Value("lootbox"))))
        {
            if (auto box = lootBoxes ? lootBoxes->CreateLootBox(*type, source) : nullptr)
            {
                return box;
            }
            return {};
        }
        return std::make_shared<const Types::Reward>(*table, source);
    }
    if (const std::string* text = value.IfText())
    {
        if (auto box = lootBoxes ? lootBoxes->CreateLootBox(*text, source) : nullptr)
        {
            return box;
        }
    }
    return {};
}

std::string_view RewardKind(const IGameEventGoldenPassInfo::ItemReward& reward)
{
    if (std::holds_alternative<std::shared_ptr<const Types::Reward>>(reward))
    {
        return "Reward";
    }
    if (std::holds_alternative<std::shared_ptr<Types::LootBoxes::LootBox>>(reward))
    {
        return "LootBox";
    }
    return "";
}

} // namespace

TimeSpan GoldenPassSettings::Duration() const
{
    if (!durationSpan)
    {
        durationSpan = DaysToSpan(duration);
    }
    return *durationSpan;
}

TimeSpan GoldenPassSettings::Cadence() const
{
    if (!cadenceSpan)
    {
        cadenceSpan = DaysToSpan(cadence);
    }
    return *cadenceSpan;
}

void GoldenPassSettings::MapJson(JsonMapper& json)
{
    json.Member("active", active)
        .Member("start_level", startLevel)
        .Member("duration", duration)
        .Member("cadence", cadence)
        .Member("ecap_bonus", ecapBonus);
    if (json.IsReading())
    {
        if (ecapBonus < 0)
        {
            // The bonus raises the energy cap of a player who bought the pass: a negative one would lower it.
            Logger.ErrorFormat("GoldenPassSettings: An energy cap bonus of {0} can't be given, {1} stands", ecapBonus,
                               DefaultEnergyCapBonus);
            ecapBonus = DefaultEnergyCapBonus;
        }
        if (!(DaysToSpan(duration) >= TimeSpan::FromSeconds(1)))
        {
            // The run's timer counts whole seconds: a shorter run, none or one that is no number would start no
            // timer, or one of whatever period the timer held before, and the run would not end when it should.
            Logger.ErrorFormat("GoldenPassSettings: A run of {0} days can't be timed, {1} stands", duration,
                               DefaultDuration);
            duration = DefaultDuration;
        }
        durationSpan.reset();
        cadenceSpan.reset();
    }
}

GameEventGoldenPassInfo::GameEventGoldenPassInfo()
    : remoteSettings(std::make_unique<RemoteConfigJson<GoldenPassSettings>>(EventName)),
      player(Container::Get<IPlayerGame>())
{
}

GameEventGoldenPassInfo::~GameEventGoldenPassInfo() = default;

int GameEventGoldenPassInfo::EnergyCapBonus() const
{
    return remoteSettings->Value().EnergyCapBonus();
}

bool GameEventGoldenPassInfo::IsAvailable() const
{
    if (Disabled() || locked)
    {
        return false;
    }
    const GoldenPassSettings& settings = remoteSettings->Value();
    if (!settings.Active() || !player || player->Level() < settings.StartLevel())
    {
        return false;
    }
    const OrvelEngine::IScheduledTimer* timer = EventTimer();
    return State() != EventState::Inactive || !timer || !timer->IsActive();
}

void GameEventGoldenPassInfo::MapJson(JsonMapper& json)
{
    GameEventInfoAbstract::MapJson(json);
    json.Member("keys", keys)
        .Member("hkeys", handledKeys)
        .Member("cur_index", curItemIndex)
        .Member("handled_index", handledItemIndex)
        .Member("paid", paid);
    if (json.IsReading())
    {
        json.Member("items_state", savedState);
    }
    else
    {
        json.Member("items_state", itemsState);
    }
}

bool GameEventGoldenPassInfo::Initialize(const std::string& name, const LuaTable& data)
{
    if (!GameEventInfoAbstract::Initialize(name, data))
    {
        return false;
    }
    if (State() == EventState::Active)
    {
        QueueIntroWindow();
    }
    return true;
}

void GameEventGoldenPassInfo::InitializeValues(const LuaTable& data)
{
    GameEventInfoAbstract::InitializeValues(data);
    duration = remoteSettings->Value().Duration();
    cadence = remoteSettings->Value().Cadence();
    ReadScript();
    RepairProgress();
}

void GameEventGoldenPassInfo::ReadScript()
{
    const std::string path = Utils::PathCombine(AppPaths::LuaScripts(), GameEventsConstants::ScriptsFolder, Name(),
                                                GameEventsConstants::EventScriptName);
    OrvelEngine::LuaScriptHelper script;
    if (!script.LoadScript(path, nullptr))
    {
        throw std::runtime_error("the script '" + path + "' could not be run");
    }
    const Value skuValue = script.GetGlobal("SKU");
    if (!skuValue.IfText())
    {
        throw std::runtime_error("\"SKU\" is not a string");
    }
    const auto list = script.GetGlobal("items").TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
    // An empty track would count every time-out as a completion and leave the windows no item to show.
    if (!list || list->Length() == 0)
    {
        throw std::runtime_error("\"items\" is missing or empty");
    }
    std::vector<Item> read;
    for (std::int64_t index = 1; index <= list->Length(); ++index)
    {
        const auto entry = list->Get(Value(index)).TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
        if (!entry)
        {
            throw std::runtime_error(Format("item {0} is not a table", index));
        }
        const Value costValue = entry->Get(Value("Cost"));
        const std::int64_t* cost = costValue.IfInteger();
        if (!cost)
        {
            throw std::runtime_error(Format("the \"Cost\" of item {0} is not an integer", index));
        }
        read.push_back({ReadReward(entry->Get(Value("RewardFree")), Name()),
                        ReadReward(entry->Get(Value("RewardPaid")), Name()), static_cast<int>(*cost)});
    }
    sku = *skuValue.IfText();
    items = std::move(read);
}

void GameEventGoldenPassInfo::RepairProgress()
{
    const int count = static_cast<int>(items.size());
    if (savedState)
    {
        itemsState = std::move(*savedState);
        savedState.reset();
    }
    itemsState.resize(2);
    for (std::vector<int>& marks : itemsState)
    {
        marks.resize(items.size(), 0);
    }
    // No run counts below zero: a damaged save's negative count was never earned, and an index below the track would
    // read before its first item.
    curItemIndex = std::max(curItemIndex, 0);
    keys = std::max(keys, 0);
    handledItemIndex = std::max(handledItemIndex, 0);
    handledKeys = std::max(handledKeys, 0);
    if (curItemIndex > count)
    {
        curItemIndex = count;
    }
    else if (curItemIndex < count && keys >= items[curItemIndex].RequireKeys)
    {
        ++curItemIndex;
        keys = 0;
    }
    if (curItemIndex < handledItemIndex)
    {
        handledItemIndex = curItemIndex;
        handledKeys = keys;
        Serialize();
    }
}

void GameEventGoldenPassInfo::InitializeTimer()
{
    OrvelEngine::IScheduledTimer* timer = EventTimer();
    if (timer && timer->IsActive() && State() == EventState::Inactive)
    {
        // A wait with more left than it began with was begun under a clock that has since been set back: it can't be
        // measured, and counts as over rather than holding the next run back until the clock catches up.
        if (timer->GetTimeRemains() > timer->TotalTime())
        {
            timer->Stop();
        }
        return;
    }
    GameEventInfoAbstract::InitializeTimer();
}

void GameEventGoldenPassInfo::StopTimer()
{
    if (OrvelEngine::IScheduledTimer* timer = EventTimer())
    {
        timer->Stop();
    }
}

void GameEventGoldenPassInfo::OnTimerFinish()
{
    if (State() == EventState::Inactive)
    {
        CheckEventAvailability();
        return;
    }
    GameEventInfoAbstract::OnTimerFinish();
}

void GameEventGoldenPassInfo::CheckEventAvailability()
{
    if (IsAvailable())
    {
        UnsubscribeExternalEvents();
        RaiseBecameAvailable();
    }
    else if (State() == EventState::Inactive)
    {
        // Held back at the end of its wait, by the settings or the level, it is asked again when either changes:
        // nothing else would ask before the next start of the game.
        SubscribeExternalEvents();
    }
}

Routine<> GameEventGoldenPassInfo::CheckEventAvailabilityNextFrame()
{
    co_await NextFrame();
    CheckEventAvailability();
}

void GameEventGoldenPassInfo::SubscribeExternalEventsImpl()
{
    remoteSettings->OnValueChanged.AddListener(this, &GameEventGoldenPassInfo::OnSettingsChanged);
    if (player)
    {
        player->OnLevelChanged.AddListener(this, &GameEventGoldenPassInfo::OnLevelChanged);
    }
}

void GameEventGoldenPassInfo::UnsubscribeExternalEventsImpl()
{
    remoteSettings->OnValueChanged.RemoveListener(this, &GameEventGoldenPassInfo::OnSettingsChanged);
    if (player)
    {
        player->OnLevelChanged.RemoveListener(this, &GameEventGoldenPassInfo::OnLevelChanged);
    }
}

void GameEventGoldenPassInfo::Dispose(bool disposing)
{
    if (Disposed())
    {
        return;
    }
    GameEventInfoAbstract::Dispose(disposing);
    remoteSettings->Dispose();
}

void GameEventGoldenPassInfo::Activate()
{
    if (State() == EventState::Inactive)
    {
        keys = 0;
        handledKeys = 0;
        curItemIndex = 0;
        handledItemIndex = 0;
        paid = false;
        itemsState.assign(2, std::vector<int>(items.size(), 0));
        SetNewItemBadge(false);
    }
    GameEventInfoAbstract::Activate();
    QueueIntroWindow();
}

void GameEventGoldenPassInfo::QueueIntroWindow()
{
    if (auto* queue = WindowsQueue())
    {
        queue->PushWindowInScenes(IntroWindow, {"main_screen"}, {Value::OfObject(this)});
    }
}

void GameEventGoldenPassInfo::AddKeys(int value)
{
    if (value <= 0)
    {
        Logger.ErrorFormat("{0}: Invalid value '{1}'!", ClassName(), value);
        return;
    }
    const int count = static_cast<int>(items.size());
    std::int64_t total = static_cast<std::int64_t>(keys) + value;
    int index = curItemIndex;
    auto* analytics = Container::TryGet<OrvelEngine::Analytics::IAnalyticsManager>();
    while (index < count)
    {
        total -= items[index].RequireKeys;
        if (total < 0)
        {
            break;
        }
        ++index;
        if (analytics)
        {
            OrvelEngine::Analytics::AnalyticsEvent event{"game_event_waypoint"};
            event.AddAttribute("entity_name", Name());
            event.AddMetric("entity_value", index);
            analytics->Send(event);
        }
    }
    if (index > curItemIndex)
    {
        curItemIndex = index;
        if (index < count)
        {
            total += items[index].RequireKeys;
        }
        keys = static_cast<int>(total);
        SetNewItemBadge(true);
    }
    else
    {
        // Past the last item keys pile up: a damaged save's pile at the top of the range stays there.
        keys = static_cast<int>(std::min<std::int64_t>(std::int64_t{keys} + value, std::numeric_limits<int>::max()));
    }
    Serialize();
    onKeysChanged.Invoke();
}

bool GameEventGoldenPassInfo::ClaimItem(int itemIndex, bool paidTrack)
{
    if (paidTrack && !paid)
    {
        Logger.ErrorFormat("{0}: Couldn't claim not paid item!", ClassName());
        return false;
    }
    std::vector<int>& marks = itemsState[paidTrack ? PaidTrack : FreeTrack];
    if (itemIndex < 0 || itemIndex >= static_cast<int>(marks.size()))
    {
        Logger.ErrorFormat("{0}: Item index out of range!", ClassName());
        return false;
    }
    if (marks[itemIndex] != 0)
    {
        Logger.ErrorFormat("{0}: Item already claimed!", ClassName());
        return false;
    }
    if (itemIndex >= curItemIndex)
    {
        Logger.ErrorFormat("{0}: Item is not available!", ClassName());
        return false;
    }
    const Item& item = items[itemIndex];
    const TransactionScope transaction;
    GrantReward(paidTrack ? item.RewardPaid : item.RewardFree, false);
    marks[itemIndex] = 1;
    Serialize();
    return true;
}

void GameEventGoldenPassInfo::GrantReward(const ItemReward& reward, bool silent)
{
    if (const auto* granted = std::get_if<std::shared_ptr<const Types::Reward>>(&reward); granted && *granted)
    {
        Container::Get<Helpers::ICurrencyHelper>()->Reward(**granted);
        return;
    }
    if (const auto* box = std::get_if<std::shared_ptr<Types::LootBoxes::LootBox>>(&reward); box && *box)
    {
        auto* lootBoxes = Container::Get<Types::LootBoxes::ILootBoxManager>();
        // The track keeps its chest for the next run; the player gets a copy of it.
        auto copy = std::make_shared<Types::LootBoxes::LootBox>(**box);
        if (silent)
        {
            lootBoxes->ReceiveContent(std::move(copy));
            return;
        }
        auto* windows = Windows();
        OrvelEngine::Windows::WindowAbstract* window = windows ? windows->GetWindow(PassWindow) : nullptr;
        const bool wasOpen = window != nullptr;
        if (window)
        {
            window->Close();
        }
        // A run that ended while its chest opened has no track left to come back to: its window would count down the
        // wait for the next run as the time left of this one.
        lootBoxes->OpenLootBox(std::move(copy),
                               {this, [this, wasOpen] {
                                    if (auto* manager = wasOpen && State() == EventState::Started ? Windows() : nullptr)
                                    {
                                        manager->OpenWindow(PassWindow, {Value::OfObject(this)});
                                    }
                                }});
        return;
    }
    Logger.ErrorFormat("{0}: Reward type {1} is not implemented!", ClassName(), RewardKind(reward));
}

void GameEventGoldenPassInfo::SetEnergyBonus(int value) const
{
    DataAccess::Instance()->GlobalValueSet(EnergyBonusValueName, DbValue(value));
    if (auto* energy = player ? player->EnergyHandler() : nullptr)
    {
        energy->UpdateEnergyCap();
    }
}

void GameEventGoldenPassInfo::Purchase()
{
    const TransactionScope transaction;
    SetEnergyBonus(EnergyCapBonus());
    paid = true;
    Serialize();
}

bool GameEventGoldenPassInfo::PurchaseEndedRun()
{
    // Until the next activation resets it, an inactive pass keeps the reach and the marks of its last run.
    if (State() != EventState::Inactive || StartsNumber() == 0 || paid || itemsState.size() <= PaidTrack)
    {
        return false;
    }
    std::vector<int>& marks = itemsState[PaidTrack];
    const auto reached = marks.begin() + std::clamp(curItemIndex, 0, static_cast<int>(marks.size()));
    if (std::count(marks.begin(), reached, 0) == 0)
    {
        // Nothing to give for that run: the purchase stays unfinished, for the next run to take.
        Logger.InfoFormat("{0}: The pass was bought after a run that reached no golden reward", ClassName());
        return false;
    }
    int granted = 0;
    {
        const TransactionScope transaction;
        for (int index = 0; index < curItemIndex && index < static_cast<int>(marks.size()); ++index)
        {
            if (marks[index] == 0)
            {
                GrantReward(items[index].RewardPaid, true);
                marks[index] = 1;
                ++granted;
            }
        }
        paid = true;
        Serialize();
    }
    Logger.InfoFormat("{0}: The pass was paid after its run, and paid {1} golden rewards", ClassName(), granted);
    if (auto* queue = WindowsQueue())
    {
        const auto& strings = *LocaleManager::Instance();
        queue->PushWindow("Win1BtnDlg", {Format(strings.GetString("common", PaidAfterEndText), granted),
                                         strings.GetString("common", "BTN_OK")});
    }
    return true;
}

void GameEventGoldenPassInfo::ResetHandledKeys()
{
    handledItemIndex = curItemIndex;
    handledKeys = keys;
    Serialize();
}

void GameEventGoldenPassInfo::OnMainButtonClickAction()
{
    if (State() == EventState::Active)
    {
        Start();
    }
    if (State() != EventState::Started)
    {
        StateError("OnMainButtonClickAction");
    }
    if (auto* windows = Windows())
    {
        windows->OpenWindow(PassWindow, {Value::OfObject(this)});
    }
}

void GameEventGoldenPassInfo::FinishInt(bool completed, bool forced)
{
    const bool allReached = curItemIndex >= static_cast<int>(items.size());
    {
        // The grants, their marks, the state and the cadence reach the save together, so that a restart neither
        // grants a reward twice nor loses one.
        const TransactionScope transaction;
        for (int track : {FreeTrack, PaidTrack})
        {
            if (track == PaidTrack && !paid)
            {
                break;
            }
            std::vector<int>& marks = itemsState[track];
            for (int index = 0; index < curItemIndex && index < static_cast<int>(marks.size()); ++index)
            {
                if (marks[index] == 0)
                {
                    const Item& item = items[index];
                    GrantReward(track == PaidTrack ? item.RewardPaid : item.RewardFree, true);
                    marks[index] = 1;
                }
            }
        }
        SetEnergyBonus(0);

        OrvelEngine::IScheduledTimer* timer = EventTimer();
        const DateTime now = Clock::UtcNow();
        const TimeSpan remaining = timer ? timer->GetTimeRemains() : TimeSpan();
        const TimeSpan total = timer ? timer->TotalTime() : Duration();

        locked = true;
        GameEventInfoAbstract::FinishInt(completed || allReached, forced);
        locked = false;

        // A run whose time ran out waits from its start; one ended early waits from now less the time it had left.
        // A start later than now was timed under a clock that has since been set back: the wait is then counted from
        // now, as no longer than one cadence.
        const bool ranOut = remaining < TimeSpan::FromTicks(1);
        const DateTime next = (ranOut ? std::min(now + remaining - total, now) : now - remaining) + cadence;
        if (timer && next > now)
        {
            // A wait longer than the timer counts in whole seconds is held at the longest it counts, rather than
            // wrapping round to a wait of one second.
            const double seconds = std::ceil((next - now).TotalSeconds());
            timer->Start(
                static_cast<int>(std::clamp(seconds, 1.0, static_cast<double>(std::numeric_limits<int>::max()))));
        }
        else
        {
            StartRoutine(this, CheckEventAvailabilityNextFrame());
        }
    }
    if (auto* queue = WindowsQueue())
    {
        queue->PushWindow(FinishedWindow, {Value::OfObject(this)});
    }
}

void GameEventGoldenPassInfo::Describe(Platform::Type<GameEventGoldenPassInfo>& type)
{
    type.Base<IGameEventGoldenPassInfo>().Base<IDisposable>();
}

} // namespace Game::GameEvents
