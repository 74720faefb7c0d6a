/*
 * Sells and plays the spins of a prize wheel: a click pays with a token, diamonds or a video,
 * DoSpin draws the sector and saves the prize, and the animation then merely shows a result that
 * is already fixed. Initialize loads the counters, prices and Lua settings in that order, then
 * sets up the timer that brings the next free token. The stored counters hold the step on the
 * price list and the day's video spins, and are written together with what they pay for.
 * OnSpinCompleted wakes the currency counters and opens the chests won. A video that ends after
 * the window has gone is paid by static methods that work on copies.
 */
#include "game/screens/fortune_wheel/win_fortune_wheel.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/remote_config_json.h"
#include "game/data/tools.h"
#include "game/economy/currency_helper.h"
#include "game/economy/every_day_event.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/economy/reward.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/hud/currency_buttons.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/template.h"
#include "platform/os/random.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Game::Windows
{
namespace
{

using Types::LootBoxes::ILootBox;
using Types::LootBoxes::LootBoxType;

constexpr std::uint8_t BackPanelAlpha = 200;
/// A full turn of the wheel takes this long.
constexpr float SecondsPerTurn = 2;
/// How far off its centre a sector may stop, as a share of the sector.
constexpr float StopSpread = 0.35f;
// In seconds, as is the value that MoveLight compares with it.
constexpr float LightStep = 0.05f;
constexpr float LightFadeTime = 0.2f;
constexpr float HighlightBlinkTime = 0.1f;
// Odd on purpose of the toggling: the highlight starts on, and five switches leave it off. An even
// count would end with it lit.
constexpr int HighlightBlinks = 5;

// A missing key and a value of another type both throw; Initialize catches that and puts the
// window in its error state.
std::shared_ptr<Table> RequireTable(const Table& table, const char* key)
{
    auto found = table.Get(key).TryGet<std::shared_ptr<Table>>().value_or(nullptr);
    if (!found)
    {
        throw std::runtime_error(Format("Key \"{0}\" is not a table", key));
    }
    return found;
}

/// A Lua integer; a fractional number is a type error.
int RequireInt(const Table& table, const char* key)
{
    const Value value = table.Get(key);
    const std::int64_t* number = value.IfInteger();
    if (!number)
    {
        throw std::runtime_error(Format("Key \"{0}\" is not an integer ({1})", key, value.Quoted()));
    }
    return static_cast<int>(*number);
}

// Tells GrantPrize how to add the extra boxes of a multiplied prize: card boxes are made anew,
// others are added again as they are.
bool IsCardsBox(LootBoxType type)
{
    return type == LootBoxType::Cards1 || type == LootBoxType::Cards2 || type == LootBoxType::Cards4 ||
           type == LootBoxType::Cards6;
}

bool IsRewardBox(LootBoxType type)
{
    return type == LootBoxType::Reward1 || type == LootBoxType::Reward2 || type == LootBoxType::Reward3 ||
           type == LootBoxType::Reward4 || type == LootBoxType::GiftReward;
}

/// The angle in [0, 360), as the wheel would read it back.
float NormalisedDegrees(float degrees)
{
    // The remainder keeps the sign of the angle: -90 stays -90 and becomes 270 below, while 765
    // gives 45 directly.
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0 ? turned + 360 : turned;
}

} // namespace

void WinFortuneWheel::SerializedData::MapJson(JsonMapper& json)
{
    json.Member("priceIndex", priceIndex, JsonWrite::Always).Member("adSpinCount", adSpinCount, JsonWrite::Always);
}

void WinFortuneWheel::Describe(Type<WinFortuneWheel>& type)
{
    type.Base<WindowAbstract>()
        .Field("sectorsCount", &WinFortuneWheel::sectorsCount)
        .Field("lightsCount", &WinFortuneWheel::lightsCount)
        .Field("wheel", &WinFortuneWheel::wheel)
        .Field("lightBulb", &WinFortuneWheel::lightBulb)
        .Field("sectorHighlightRt", &WinFortuneWheel::sectorHighlightRt)
        .Field("btnSpin", &WinFortuneWheel::btnSpin)
        .Field("btnAdSpin", &WinFortuneWheel::btnAdSpin)
        .Field("timerText", &WinFortuneWheel::timerText)
        .Field("sectorTemplate", &WinFortuneWheel::sectorTemplate);
}

WinFortuneWheel::WinFortuneWheel() = default;
WinFortuneWheel::~WinFortuneWheel() = default;

std::vector<ResourceSystem::ResourceLoadTask> WinFortuneWheel::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, SpritesGroup, this}};
}

void WinFortuneWheel::Initialize(const WindowArgs& /*args*/)
{
    WindowsManager()->SetBackAlpha(BackPanelAlpha);
    LoadCounters();
    remoteSettings = std::make_unique<RemoteConfigJson<UI::FortuneWheel::FortuneWheelSettings>>(RemoteKey);
    // Needs both the loaded counters and the remote prices, hence its place after them. A stored
    // step of 5 with three prices becomes 2.
    serializedData.priceIndex = ClampedPriceIndex();
    // New prices may arrive while the wheel is open: the spin button shows the one that a spin pays.
    remoteSettings->OnValueChanged.AddListener(this, [this](const UI::FortuneWheel::FortuneWheelSettings&) {
        if (configured)
        {
            UpdateButtonsState();
        }
    });

    chManager = Container::Get<UI::ICurrencyUIHandlersManager>();
    currencyHelper = Container::Get<Helpers::ICurrencyHelper>();
    player = Container::Get<IPlayerGame>();
    if (auto* everyDay = Container::TryGet<Helpers::IEveryDayEvent>())
    {
        everyDay->AddListener(EveryDayId, {this, &WinFortuneWheel::ResetDailyValues});
    }
    player->OnCurrencyChanged.AddListener(this, &WinFortuneWheel::OnCurrencyChanged);
    // Set before the settings are read, so that OnClose takes these listeners back even when
    // reading fails.
    subscribed = true;

    btnSpin->OnClick.AddListener(this, &WinFortuneWheel::SpinButtonClick);
    btnAdSpin->OnClick.AddListener(this, &WinFortuneWheel::AdSpinButtonClick);
    timerTemplate = Locale()->GetString("TIMER_TEXT");
    sectorHighlightRt->GetNode().SetActive(false);
    // Every spin starts the bulb from this place and colour; between spins it is invisible.
    lbDefPos = lightBulb->GetNode().LocalPosition();
    lbDefColor = lightBulb->GetColor();
    lightBulb->SetAlpha(0);
    // Must be there before ReadSettings, since ReadPrize creates the sectors' boxes through it.
    lootBoxManager = Container::Get<Types::LootBoxes::ILootBoxManager>();

    try
    {
        ReadSettings();
    }
    catch (const std::exception& error)
    {
        // The window stays open with its buttons hidden. As configured remains false, later price
        // or currency changes don't bring them back.
        EnterErrorState(error.what());
        return;
    }
    configured = true;

    HandlersHolder::Instance()->AddHandler(TimerName, Callback<void(int)>{this, &WinFortuneWheel::TimerFinished});
    timeEvent = Container::Get<ITimersScheduler>()->GetOrCreateTimer(TimerName, TimerName, 0, false);
    timeEvent->SubtimerEvent().AddListener(this, &WinFortuneWheel::UpdateTimer);
    timerSubscribed = true;
    // With a wait of 100 seconds, 250 seconds left means that the clock moved, and the wait starts
    // again at 100; 100 or less is left as it is.
    if (timeEvent->IsActive() && timeEvent->GetTimeRemains() > timeEvent->TotalTime())
    {
        // The clock was set back since the wait began: the free token is due within one wait, not as much later as
        // the clock went back.
        const TransactionScope transaction;
        timeEvent->Stop();
        timeEvent->Start(freeSpinTime);
    }
    // A running wait is just displayed. Otherwise the count of run-outs is read and reset in one
    // step, and however many there were, they pay one token.
    if (timeEvent->IsActive())
    {
        ShowTimer();
    }
    else if (const TransactionScope transaction; timeEvent->GetAndResetHandlerCallsCount(TimerName) >= 1)
    {
        // The timer ran out while the window was closed: the run-out it counted and the token it pays are one
        // commit, or a game that ended between them would lose the token and, with no token to spin, the timer too.
        TimerFinished(1);
    }
    else
    {
        timerText->GetNode().SetActive(false);
    }

    CreateSectorViews();
    UpdateButtonsState();
}

void WinFortuneWheel::LoadCounters()
{
    serializedData = ReadCounters();
}

WinFortuneWheel::SerializedData WinFortuneWheel::ReadCounters()
{
    // Read from storage rather than from a window, because the static PayVideoSpin needs the
    // counters when no window is left.
    const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>(DataKey, "");
    if (text.empty())
    {
        return {};
    }
    Result<SerializedData> stored = FromJsonText<SerializedData>(text);
    if (!stored)
    {
        // Damaged text costs the player the counters, not the window: nothing is thrown.
        ConsoleLogger(typeid(WinFortuneWheel))
            .WarningFormat("Stored counters can't be read, they start again: {0}", stored.Error());
        return {};
    }
    // The price step is passed on as stored, because its upper limit depends on the remote list;
    // ClampedPriceIndex applies that limit at each use.
    SerializedData counters = *stored;
    // No count below zero is ever saved: read as one, it would give video spins beyond the day's cap.
    if (counters.adSpinCount < 0)
    {
        ConsoleLogger(typeid(WinFortuneWheel))
            .ErrorFormat("The stored count of video spins {0} is out of range, and counts as none",
                         counters.adSpinCount);
        counters.adSpinCount = 0;
    }
    return counters;
}

void WinFortuneWheel::SaveCounters() const
{
    WriteCounters(serializedData);
}

// Opens no transaction of its own: a caller that ties the counters to a payment or prize has to
// hold one around both.
void WinFortuneWheel::WriteCounters(const SerializedData& counters)
{
    DataAccess::Instance()->GlobalValueSet(DataKey, ToJsonText(counters));
}

int WinFortuneWheel::ClampedPriceIndex() const
{
    const auto& prices = remoteSettings->Value().PriceList();
    // The price list has at least one entry, so the upper bound is never below zero, as clamp
    // requires. The stored step itself is not changed here.
    return std::clamp(serializedData.priceIndex, 0, static_cast<int>(prices.size()) - 1);
}

int WinFortuneWheel::CurrentPrice() const
{
    // Worked out at each call, so a remote list that changes while the window is open sets the
    // price of the next spin.
    return remoteSettings->Value().PriceList()[static_cast<std::size_t>(ClampedPriceIndex())];
}

// Throws on the first setting that doesn't fit. Sectors are collected in a local list and stored
// at the end together with the sum of their chances, so a failure half-way leaves no partly filled
// wheel.
void WinFortuneWheel::ReadSettings()
{
    const std::string path = Utils::PathCombine(AppPaths::LuaScripts(), "_configs", "fortune_wheel.lua");
    luaHelper = std::make_unique<LuaScriptHelper>();
    if (!luaHelper->LoadScript(path, this))
    {
        throw std::runtime_error(Format("Can't load the settings script {0}", path));
    }
    const auto settings = luaHelper->GetGlobal("fortune_wheel").TryGet<std::shared_ptr<Table>>().value_or(nullptr);
    if (!settings)
    {
        throw std::runtime_error("Table \"fortune_wheel\" is not found");
    }

    freeSpinTime = RequireInt(*settings, "FreeSpinTime");
    const std::vector<Table::Entry> entries = RequireTable(*settings, "Sectors")->Entries();
    // DoSpin divides the circle by sectorsCount but picks an index from this list, so the two have
    // to agree or the wheel would stop at the wrong prize.
    if (std::ssize(entries) != sectorsCount)
    {
        throw std::runtime_error(Format("Settings have invalid number of sectors ({0})!", entries.size()));
    }
    std::vector<Sector> read;
    int sum = 0;
    for (const auto& [key, value] : entries)
    {
        const auto* entry = dynamic_cast<const Table*>(value.IfObject());
        if (!entry)
        {
            throw std::runtime_error(Format("Sector {0} is not a table", key.ToString()));
        }
        // A chance is a weight relative to the sum, not a percentage: weights of 1, 1 and 2 give
        // the last sector half of the spins.
        Sector sector{.reward = ReadPrize(entry->Get("Reward")), .chance = RequireInt(*entry, "Chance")};
        sum += sector.chance;
        read.push_back(std::move(sector));
    }
    const auto ads = RequireTable(*settings, "AdSettings");
    adActive = RequireInt(*ads, "active") > 0;
    adSpinLimit = RequireInt(*ads, "daily_cap");
    sectors = std::move(read);
    scSum = sum;
}

// A text names a loot table, a table with a "lootbox" key names a box type, and another table is
// read as a plain reward. A value of another kind, or a box that the manager doesn't create,
// yields a default Prize instead of an error.
WinFortuneWheel::Prize WinFortuneWheel::ReadPrize(const Value& value) const
{
    if (const std::string* table = value.IfText())
    {
        if (auto box = lootBoxManager->CreateLootBox(*table, SourceString))
        {
            return box;
        }
        return {};
    }
    const auto* prize = dynamic_cast<const Table*>(value.IfObject());
    if (!prize)
    {
        return {};
    }
    if (const std::optional<LootBoxType> type = prize->Get("lootbox").TryGet<LootBoxType>())
    {
        if (auto box = lootBoxManager->CreateLootBox(*type, SourceString))
        {
            return box;
        }
        return {};
    }
    return std::make_shared<Types::Reward>(*prize, SourceString);
}

void WinFortuneWheel::EnterErrorState(const std::string& error)
{
    btnSpin->GetNode().SetActive(false);
    btnAdSpin->GetNode().SetActive(false);
    timerText->GetNode().SetActive(false);
    EngineLog.ErrorFormat("{0}: {1}", Name(), error);
}

void WinFortuneWheel::CreateSectorViews()
{
    const int count = static_cast<int>(sectors.size());
    // Whole degrees, as the sector art is drawn: -45 for eight sectors.
    const int step = count > 0 ? -360 / count : 0;
    for (int index = 0; index < count; ++index)
    {
        Node& view = sectorTemplate->Instantiate(&wheel->GetNode());
        // Added to the template's own rotation. With eight sectors, the view at index 3 is turned
        // by -135 degrees, and DoSpin relies on this layout to bring it to the top position.
        view.SetLocalRotation(view.LocalRotation() + static_cast<float>(index * step));
        // A reference, because the panel found below is kept in the sector for OnSpinCompleted,
        // which starts the prize's flight from it.
        Sector& sector = sectors[static_cast<std::size_t>(index)];
        const Ref<UI::FortuneWheel::FortuneWheelSector> component =
            view.GetComponent<UI::FortuneWheel::FortuneWheelSector>();
        // The view stays on the wheel without a prize picture, and its sector has no panel for the
        // flight.
        if (!component)
        {
            continue;
        }
        sector.rewardsPanel = &component->GetRewardsPanel();
        if (const auto* reward = std::get_if<std::shared_ptr<Types::Reward>>(&sector.reward))
        {
            sector.rewardsPanel->AddReward(**reward);
        }
        else if (const auto* box = std::get_if<std::shared_ptr<ILootBox>>(&sector.reward))
        {
            sector.rewardsPanel->AddLootbox(*box);
        }
    }
}

void WinFortuneWheel::UpdateButtonsState()
{
    // Also fixes what the next click will pay with, since SpinButtonClick goes by this state: one
    // token is enough for Tokens.
    curState = player->GetCurrencyValue(CurrencyType::Spins) < 1 ? State::Diamonds : State::Tokens;
    // A video spin needs the videos; and no second spin may start while one runs.
    const bool adsThere = Container::TryGet<Ads::IGameAdManager>() != nullptr;
    btnAdSpin->GetNode().SetActive(curState == State::Diamonds && adActive &&
                                   serializedData.adSpinCount < adSpinLimit && adsThere && !IsSpinning());
    if (curState == State::Diamonds)
    {
        btnSpin->SetValue(CurrentPrice(), CurrencyType::Diamonds);
    }
    else
    {
        btnSpin->SetText(Locale()->GetString("BTN_SPIN"));
    }
}

void WinFortuneWheel::OnCurrencyChanged(CurrencyType currency, std::int64_t /*previous*/, std::int64_t /*value*/)
{
    // A change of diamonds affects neither the price nor the choice of buttons. Before the
    // settings are read, or after they failed, the buttons are left alone.
    if (currency == CurrencyType::Spins && configured)
    {
        UpdateButtonsState();
    }
}

void WinFortuneWheel::SpinButtonClick()
{
    if (IsSpinning())
    {
        return;
    }
    if (curState == State::Tokens)
    {
        currencyHelper->Pay(CurrencyType::Spins, 1,
                            {this,
                             [this](bool success) {
                                 // A wait that already runs is kept, so spending several tokens in
                                 // a row doesn't put off the next free one.
                                 if (!timeEvent->IsActive())
                                 {
                                     timeEvent->Start(freeSpinTime);
                                     ShowTimer();
                                 }
                                 if (success)
                                 {
                                     DoSpin(1);
                                 }
                             }},
                            false, SourceString);
        return;
    }
    currencyHelper->Pay(CurrencyType::Diamonds, CurrentPrice(),
                        {this,
                         [this](bool success) {
                             if (!success)
                             {
                                 return;
                             }
                             // Written in the payment's own transaction.
                             const int last = static_cast<int>(remoteSettings->Value().PriceList().size()) - 1;
                             // With prices of 10, 15 and 20, the first spin costs 10 and moves the
                             // step to 1, the second costs 15, and from the third on it stays at
                             // 20 until TimerFinished sets it back to 0. Clamping first keeps a
                             // step of 7 from an earlier, longer list from being raised further.
                             serializedData.priceIndex = ClampedPriceIndex();
                             if (serializedData.priceIndex < last)
                             {
                                 ++serializedData.priceIndex;
                                 SaveCounters();
                             }
                             // A spin for diamonds grants its prize twice; token and video spins
                             // grant it once.
                             DoSpin(2);
                         }},
                        false, SourceString);
}

void WinFortuneWheel::AdSpinButtonClick()
{
    auto* ads = Container::TryGet<Ads::IGameAdManager>();
    // The manager is looked up again at the click, as it may have gone since the button was shown.
    if (!ads || IsSpinning())
    {
        return;
    }
    // Not owned by the window: a video watched to its end has earned its spin, also when the wheel has gone meanwhile.
    ads->ShowRewardedVideoAd(SourceString, [window = Ref<WinFortuneWheel>(this), sectors = sectors, sum = scSum,
                                            limit = adSpinLimit, name = Name()](bool rewarded) {
        if (!rewarded)
        {
            return;
        }
        // A window that is closing counts as gone: a spin started now would have no wheel to turn,
        // so the copies taken at the click are used instead.
        if (window && !window->IsClosing())
        {
            window->PayVideoSpin();
            return;
        }
        PayVideoSpin(sectors, sum, limit, name);
    });
}

void WinFortuneWheel::PayVideoSpin()
{
    // A second tap while the first video's reward was still awaited may have used the day's last one up.
    if (serializedData.adSpinCount >= adSpinLimit)
    {
        ConsoleLogger(typeid(*this)).Warning("The day's video spins were used up while the video played");
        return;
    }
    // The day's count and the prize are one commit.
    const TransactionScope transaction;
    // Counted before the prize is drawn but inside the same transaction, so that neither is saved
    // without the other.
    ++serializedData.adSpinCount;
    SaveCounters();
    if (!IsSpinning())
    {
        DoSpin(1);
        return;
    }
    // The wheel still turns for another spin; its end opens the chests that this prize adds.
    GrantPrize(sectors[static_cast<std::size_t>(GetRandomSector())].reward, 1);
}

// Works without a window, on the sectors, limit and name captured when the video was started. If a
// service is missing or there are no sectors, it returns before the day's count is raised.
void WinFortuneWheel::PayVideoSpin(const std::vector<Sector>& sectors, int weightSum, int limit,
                                   const std::string& name)
{
    auto* helper = Container::TryGet<Helpers::ICurrencyHelper>();
    auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    if (!helper || !boxes || sectors.empty())
    {
        return;
    }
    // Read afresh, because another window may have spent video spins since the click.
    SerializedData counters = ReadCounters();
    if (counters.adSpinCount >= limit)
    {
        ConsoleLogger(typeid(WinFortuneWheel)).Warning("The day's video spins were used up while the video played");
        return;
    }
    {
        // The inner block ends the transaction before the chests open, so that opening them is not
        // part of this commit.
        const TransactionScope transaction;
        ++counters.adSpinCount;
        WriteCounters(counters);
        GrantPrize(sectors[static_cast<std::size_t>(PickSector(sectors, weightSum))].reward, 1, *helper, *boxes, name);
    }
    // As a spin that the closing window cut short: the chests open without the wheel.
    boxes->OpenLootBoxes();
}

int WinFortuneWheel::GetRandomSector() const
{
    return PickSector(sectors, scSum);
}

// Draws a sector by weight, by taking the chances off a random number until it drops below zero.
// With weights 50, 30 and 20 and a roll of 60, the rest goes 60, 10, -20, which gives index 1. A
// sector with a chance of zero can't be hit this way, since it doesn't lower the rest.
int WinFortuneWheel::PickSector(const std::vector<Sector>& sectors, int weightSum)
{
    const int count = static_cast<int>(sectors.size());
    int rest = weightSum > 0 ? Random::Range(0, weightSum) : 0;
    for (int index = 0; index < count; ++index)
    {
        rest -= sectors[static_cast<std::size_t>(index)].chance;
        if (rest < 0)
        {
            return index;
        }
    }
    // Reached when the weights add up to nothing, for example when they are all zero: every sector
    // then has the same odds. An empty list gives 0, which is no valid index, so callers rule that
    // out beforehand.
    return count > 0 ? Random::Range(0, count) : 0;
}

// Expects that the spin is already paid for and that no other is running; the callers check both.
// The prize is multiplied, not the number of turns.
void WinFortuneWheel::DoSpin(int multiplier)
{
    if (sectors.empty())
    {
        return;
    }
    spinning = true;
    // Has to come before GrantPrize, or the counters would give the prize away while the wheel
    // still turns. OnSpinCompleted undoes it.
    chManager->SuspendUpdate(true);
    btnSpin->GetNode().SetActive(false);
    btnAdSpin->GetNode().SetActive(false);

    Node& wheelNode = wheel->GetNode();
    curAngle = wheelNode.LocalEuler();
    // The last spin left an angle below zero; bringing it back into one turn keeps the length of
    // this spin from growing with earlier ones.
    curAngle.z = NormalisedDegrees(curAngle.z);
    wheelNode.SetLocalEuler(curAngle);
    sectorAngle = 360.0f / static_cast<float>(sectorsCount);
    targetSector = GetRandomSector();
    // The prize is saved with what paid for the spin, in its transaction, before the wheel turns: a game that ends
    // while it turns has paid and won, and shows the prize as the counters wake again.
    GrantPrize(sectors[static_cast<std::size_t>(targetSector)].reward, multiplier);
    const float start = curAngle.z;
    // Starts the count at the present sector, so that the first frame doesn't tick.
    curSector = static_cast<int>(std::floor(std::abs(start) / sectorAngle));

    // With sectors of 45 degrees this is at most 15.75 either way, short of the border at 22.5.
    const float offset = Random::Range(-StopSpread, StopSpread);
    // Two full turns plus what brings the target up. With eight sectors, target 3, a start of 90
    // and no offset it is 90 + 225 + 720 = 1035, so the wheel ends at 90 - 1035 = -945, the same
    // as 135, which cancels the sector's own -135. The start drops out of the end angle.
    const float turn = start + (360 - sectorAngle * static_cast<float>(targetSector)) + 720 + offset * sectorAngle;
    // The example's 1035 degrees take 5.75 seconds.
    const float duration = turn / 360 * SecondsPerTurn;

    const Tween rotation = Tween::Value(this, start, start - turn, duration,
                                        {this,
                                         [this](float angle) {
                                             const int passed =
                                                 static_cast<int>(std::floor(std::abs(angle) / sectorAngle));
                                             // Compares sector numbers instead of counting
                                             // borders, so a frame that passes several sectors
                                             // plays one tick.
                                             if (passed != curSector)
                                             {
                                                 curSector = passed;
                                                 Audio::SoundPlayer::PlayOnce(TickSound);
                                             }
                                             wheel->GetNode().SetLocalEuler({curAngle.x, curAngle.y, angle});
                                         }})
                               .Ease(Ease::InOutQuad);

    nextTime = LightStep;
    lightBulb->GetNode().SetLocalPosition(lbDefPos);
    lightBulb->SetColor(lbDefColor);
    // Runs from 0 to duration in as many seconds, which lets MoveLight read the value as elapsed
    // time.
    const Tween light = Tween::Value(this, 0, duration, duration, {this, &WinFortuneWheel::MoveLight});
    const Tween fade =
        Tween::Value(this, lbDefColor.a, 0, LightFadeTime, {this, [this](float alpha) { lightBulb->SetAlpha(alpha); }})
            .Delay(duration);

    // The same angle that CreateSectorViews gave the target's view, -135 for index 3 of eight.
    sectorHighlightRt->GetNode().SetLocalRotation(-(sectorAngle * static_cast<float>(targetSector)));
    shActive = true;
    // Each whole step of the value ends one blink; the highlight shows as the first begins.
    const Tween highlight = Tween::Value(this, 0, HighlightBlinks, HighlightBlinkTime * HighlightBlinks,
                                         {this,
                                          [this, blinks = 0](float value) mutable {
                                              if (blinks == 0 && !sectorHighlightRt->GetNode().ActiveSelf() && shActive)
                                              {
                                                  sectorHighlightRt->GetNode().SetActive(true);
                                              }
                                              // A slow frame may pass several steps at once: a
                                              // value of 2.3 after no blink switches twice, so the
                                              // highlight ends in the right state at any frame
                                              // rate.
                                              while (blinks < static_cast<int>(value))
                                              {
                                                  ++blinks;
                                                  shActive = !shActive;
                                                  sectorHighlightRt->GetNode().SetActive(shActive);
                                              }
                                          }})
                                .Delay(duration);

    const Value group = Value::OfObject(&GetNode());
    // The rotation alone reports its end, so the spin is over when the wheel stops, while the fade
    // and the blinking, delayed by the same duration, still play. The common group ties the four
    // tweens to this window's node.
    animationHandler.RegisterEx(rotation, group,
                                {this, [this](const Value&, bool forced) { OnSpinCompleted(forced); }});
    for (const Tween& tween : {light, fade, highlight})
    {
        animationHandler.RegisterEx(tween, group, {});
    }
}

void WinFortuneWheel::MoveLight(float value)
{
    // Frames between two light steps leave the bulb where it is. The test of lightsCount also
    // guards the remainder and the division below against zero.
    if (value < nextTime || lightsCount < 1)
    {
        return;
    }
    lbCurIndex = (lbCurIndex + 1) % lightsCount;
    const float theta =
        -(2 * std::numbers::pi_v<float> / static_cast<float>(lightsCount)) * static_cast<float>(lbCurIndex);
    const float cos = std::cos(theta);
    const float sin = std::sin(theta);
    // Turns the starting place about the wheel's centre. With 12 lights, index 3 is a turn of -90
    // degrees, which takes a bulb from (0, 100) to (100, 0).
    lightBulb->GetNode().SetLocalPosition(
        {lbDefPos.x * cos - lbDefPos.y * sin, lbDefPos.x * sin + lbDefPos.y * cos, lbDefPos.z});
    // The next multiple of the step: at 0.12 it is 0.15. Steps missed in a slow frame are skipped,
    // not made up.
    nextTime = value + LightStep - std::fmod(value, LightStep);
}

void WinFortuneWheel::OnSpinCompleted(bool forced)
{
    spinning = false;
    const Sector& sector = sectors[static_cast<std::size_t>(targetSector)];
    // A copy, which holds on to the box or reward while ShowPrize closes the window.
    const Prize prize = sector.reward;
    // The spin was cut short by OnClose. DoSpin has saved the prize already, so it remains to wake
    // the counters and open the chests, without a flight or a reopening.
    if (forced)
    {
        chManager->ResumeUpdate();
        ShowPrize(prize, true);
        return;
    }
    // UpdateButtonsState sets the text of this button but doesn't show it again after DoSpin hid
    // it. The video button, in contrast, gets its final state there.
    btnSpin->GetNode().SetActive(true);
    btnAdSpin->GetNode().SetActive(true);
    UpdateButtonsState();
    // The flight outlives the window, and the prize was saved as the spin began.
    const Callback<void(bool)> resume = [counters = chManager](bool) {
        if (counters)
        {
            counters->ResumeUpdate();
        }
    };
    if (sector.rewardsPanel)
    {
        sector.rewardsPanel->AnimateCharging(resume);
    }
    else
    {
        // With no panel there is no flight to wait for, and the counters would otherwise stay
        // suspended.
        resume(false);
    }
    ShowPrize(prize, false);
}

void WinFortuneWheel::GrantPrize(const Prize& prize, int multiplier)
{
    GrantPrize(prize, multiplier, *currencyHelper, *lootBoxManager, Name());
}

// Takes its services as parameters, so that it serves both the open window and a video that
// outlived it. Its transaction makes the several items of one prize a single commit, also when the
// caller holds none.
void WinFortuneWheel::GrantPrize(const Prize& prize, int multiplier, Helpers::ICurrencyHelper& currencyHelper,
                                 Types::LootBoxes::ILootBoxManager& lootBoxManager, const std::string& name)
{
    const TransactionScope transaction;
    if (const auto* reward = std::get_if<std::shared_ptr<Types::Reward>>(&prize))
    {
        // Multiplies a copy, as the sector keeps its reward for later spins. A multiplier of 2
        // runs the loop once, and 1 doesn't run it.
        Types::Reward multiplied(**reward);
        for (int extra = 1; extra < multiplier; ++extra)
        {
            multiplied.AddReward(**reward);
        }
        for (const auto& item : multiplied.Items())
        {
            currencyHelper.Reward(*item, multiplied.Source());
        }
    }
    else if (const auto* box = std::get_if<std::shared_ptr<ILootBox>>(&prize))
    {
        const LootBoxType type = (*box)->Type();
        const bool cards = IsCardsBox(type);
        if (!cards && !IsRewardBox(type))
        {
            // The box is reported but still added below, so the player doesn't lose the prize.
            EngineLog.ErrorFormat("{0}: Lootbox type '{1}' is not implemented!", name, type);
        }
        lootBoxManager.AddLootBox(*box);
        for (int extra = 1; extra < multiplier; ++extra)
        {
            if (cards)
            {
                // Made from the type and source instead of adding the same object twice, so the
                // second card box is one of its own.
                lootBoxManager.AddLootBox(type, (*box)->Source());
            }
            else
            {
                lootBoxManager.AddLootBox(*box);
            }
        }
    }
}

void WinFortuneWheel::ShowPrize(const Prize& prize, bool silent)
{
    // Opens the chests even when the prize is a plain reward: a video that ended during the spin
    // may have added one.
    if (!std::holds_alternative<std::shared_ptr<ILootBox>>(prize) || silent)
    {
        lootBoxManager->OpenLootBoxes();
        return;
    }
    // The window goes while the boxes open, and comes back after them.
    const Ref<IWindowsManager> windows = WindowsManager();
    Close();
    lootBoxManager->OpenLootBoxes([windows](bool) {
        // Holds a reference to the manager and not to this window, which is closed by then. The
        // window opened here is a new one and reads the saved counters again.
        if (windows)
        {
            windows->OpenWindow("WinFortuneWheel");
        }
    });
}

// Called by the timer while the window is open, and by Initialize for a wait that ended before.
// The number of calls plays no part: one token is paid.
void WinFortuneWheel::TimerFinished(int /*calls*/)
{
    {
        const TransactionScope transaction;
        // The free token also puts the diamond price back to the first on the list.
        serializedData.priceIndex = 0;
        SaveCounters();
        currencyHelper->ModifyCurrency(CurrencyType::Spins, 1, SourceString);
    }
    timerText->GetNode().SetActive(false);
    // During a spin the buttons stay hidden, and OnSpinCompleted updates them.
    if (!IsSpinning())
    {
        UpdateButtonsState();
    }
}

void WinFortuneWheel::ShowTimer()
{
    timerText->GetNode().SetActive(true);
    // Sets the text at once, or the label would show an old one until the timer's next notice.
    UpdateTimer(timeEvent->GetTimeRemains());
}

void WinFortuneWheel::UpdateTimer(TimeSpan remains)
{
    // Keeps a wait that has just passed its end at zero.
    const auto seconds = static_cast<float>(std::max(0.0, remains.TotalSeconds()));
    timerText->SetText(Format(timerTemplate, Helpers::Tools::TimeToString(seconds, false)));
}

void WinFortuneWheel::ResetDailyValues()
{
    // The price step is left alone, as it goes by the free token's timer and not by the day.
    serializedData.adSpinCount = 0;
    SaveCounters();
    // The reset comes a frame after the opening has drawn the buttons.
    if (configured && !IsSpinning())
    {
        UpdateButtonsState();
    }
}

void WinFortuneWheel::OnClose(bool forced)
{
    // The two flags differ after a failed reading of the settings: the listeners are there, but
    // the timer was not yet fetched and timeEvent must not be touched.
    if (subscribed)
    {
        if (auto* everyDay = Container::TryGet<Helpers::IEveryDayEvent>())
        {
            everyDay->RemoveListener(EveryDayId);
        }
        if (player)
        {
            player->OnCurrencyChanged.RemoveListenersOf(this);
        }
        subscribed = false;
    }
    if (timerSubscribed)
    {
        HandlersHolder::Instance()->RemoveHandler(TimerName, this);
        timeEvent->SubtimerEvent().RemoveListener(this, &WinFortuneWheel::UpdateTimer, true);
        timerSubscribed = false;
    }
    // A spin that runs ends as forced, and its prize is granted at once.
    animationHandler.CancelAll();
    if (luaHelper)
    {
        luaHelper->Dispose();
    }
    WindowAbstract::OnClose(forced);
}

} // namespace Game::Windows
