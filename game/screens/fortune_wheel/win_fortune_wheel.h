#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/economy/currency.h"
#include "game/screens/fortune_wheel/fortune_wheel_sector.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/time/time_span.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvelEngine
{
class IScheduledTimer;
class LuaScriptHelper;
} // namespace OrvelEngine

namespace Platform
{
class Image;
class Text;
} // namespace Platform

namespace Game
{
class IPlayerGame;
template <class T>
class RemoteConfigJson;
} // namespace Game

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Types
{
class Reward;
}

namespace Game::Types::LootBoxes
{
class LootBox;
using ILootBox = LootBox;
class ILootBoxManager;
} // namespace Game::Types::LootBoxes

namespace Game::UI
{
class CurrencyTextButton;
class ICurrencyUIHandlersManager;
} // namespace Game::UI

namespace Game::Windows
{

/// The wheel of prizes. A spin costs a token; without one it costs diamonds, at a price that climbs with each paid
/// spin and pays double; a few spins a day may be paid with a video. A token comes back on a persistent timer, which
/// also sets the price back to the first one. Sectors, weights, the timer and the videos come from the script
/// "_configs/fortune_wheel.lua", the prices from the remote key "fortune_wheel".
class WinFortuneWheel final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    /// Names the source of every payment, grant, chest and video of the wheel.
    static constexpr const char* SourceString = "fortune_wheel";
    static constexpr const char* TimerName = "FortuneWheelTimer";
    /// The database's global value that holds `SerializedData`.
    static constexpr const char* DataKey = "fortune_wheel_data";
    static constexpr const char* RemoteKey = "fortune_wheel";
    static constexpr const char* EveryDayId = "WinFortuneWheel";
    static constexpr const char* SpritesGroup = "fortune_wheel_win";
    static constexpr const char* TickSound = "common:wheel_spin_tick";

    /// The counters that survive restarts, as JSON.
    struct SerializedData
    {
        /// Of the next diamond spin in the price list.
        int priceIndex = 0;
        /// Video spins taken today.
        int adSpinCount = 0;

        void MapJson(JsonMapper& json);
    };

    /// How the spin button pays.
    enum class State
    {
        Tokens = 0,
        Diamonds = 1,
    };

    /// A prize is a reward or a chest; a sector may have none.
    using Prize =
        std::variant<std::monostate, std::shared_ptr<Types::Reward>, std::shared_ptr<Types::LootBoxes::ILootBox>>;

    struct Sector
    {
        Prize reward;
        int chance = 0;
        Ref<UI::RewardsPanel> rewardsPanel;
    };

    static void Describe(Type<WinFortuneWheel>& type);

    WinFortuneWheel();
    ~WinFortuneWheel() override;

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnClose(bool forced) override;

    State CurrentState() const { return curState; }
    /// The sector that the running or last spin stops at.
    int TargetSector() const { return targetSector; }
    const SerializedData& Counters() const { return serializedData; }
    const std::vector<Sector>& Sectors() const { return sectors; }
    /// Whether the settings could be read; the window offers no spin otherwise.
    bool IsConfigured() const { return configured; }
    /// The price of the next diamond spin.
    int CurrentPrice() const;
    bool IsSpinning() const { return spinning; }

    /// The sector that a spin would win now, by weight.
    int GetRandomSector() const;
    static int PickSector(const std::vector<Sector>& sectors, int weightSum);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    /// The next diamond price's place in the list, whatever the list now holds.
    int ClampedPriceIndex() const;
    void LoadCounters();
    void SaveCounters() const;
    static SerializedData ReadCounters();
    static void WriteCounters(const SerializedData& counters);
    /// Throws std::runtime_error for a settings script that cannot be used.
    void ReadSettings();
    Prize ReadPrize(const Value& value) const;
    void CreateSectorViews();
    void EnterErrorState(const std::string& error);

    void UpdateButtonsState();
    void OnCurrencyChanged(CurrencyType currency, std::int64_t previous, std::int64_t value);
    void SpinButtonClick();
    void AdSpinButtonClick();
    /// Pays the spin of a video watched to its end: turns the wheel when it is free, else grants the prize at once.
    void PayVideoSpin();
    /// The same for a wheel that has gone meanwhile, with what it had read.
    static void PayVideoSpin(const std::vector<Sector>& sectors, int weightSum, int limit, const std::string& name);

    void DoSpin(int multiplier);
    void OnSpinCompleted(bool forced);
    void MoveLight(float value);
    /// Saves the prize, `multiplier` times over, in one transaction: that of the spin's payment when it has one.
    void GrantPrize(const Prize& prize, int multiplier);
    static void GrantPrize(const Prize& prize, int multiplier, Helpers::ICurrencyHelper& currencyHelper,
                           Types::LootBoxes::ILootBoxManager& lootBoxManager, const std::string& name);
    /// Opens the chests that the prize saved; `silent` while the window closes, without bringing it back.
    void ShowPrize(const Prize& prize, bool silent);

    void TimerFinished(int calls);
    void ShowTimer();
    void UpdateTimer(TimeSpan remains);
    void ResetDailyValues();

    // Set by the template.
    int sectorsCount = 8;
    int lightsCount = 16;
    Ref<RectTransform> wheel;
    Ref<Image> lightBulb;
    Ref<RectTransform> sectorHighlightRt;
    Ref<UI::CurrencyTextButton> btnSpin;
    Ref<UI::OrvelTextButton> btnAdSpin;
    Ref<Text> timerText;
    std::shared_ptr<Template> sectorTemplate;

    std::shared_ptr<IScheduledTimer> timeEvent;
    std::unique_ptr<RemoteConfigJson<UI::FortuneWheel::FortuneWheelSettings>> remoteSettings;
    AnimationHandler animationHandler;
    Ref<UI::ICurrencyUIHandlersManager> chManager;
    Ref<Helpers::ICurrencyHelper> currencyHelper;
    Ref<IPlayerGame> player;
    Ref<Types::LootBoxes::ILootBoxManager> lootBoxManager;
    std::unique_ptr<LuaScriptHelper> luaHelper;
    std::vector<Sector> sectors;
    bool adActive = false;
    int adSpinLimit = 0;
    std::string timerTemplate;
    int scSum = 0;
    int freeSpinTime = 0;
    State curState = State::Tokens;
    Vector3 lbDefPos;
    Color lbDefColor;
    int lbCurIndex = 0;
    SerializedData serializedData;
    bool configured = false;
    bool spinning = false;
    /// What `OnClose` has to take down.
    bool subscribed = false;
    bool timerSubscribed = false;

    // The spin that runs.
    int targetSector = 0;
    float sectorAngle = 0;
    int curSector = 0;
    Vector3 curAngle;
    float nextTime = 0;
    bool shActive = false;
};

} // namespace Game::Windows
