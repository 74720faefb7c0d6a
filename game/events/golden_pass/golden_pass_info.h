#pragma once

#include "engine/events/game_event_info_abstract.h"
#include "game/events/game_events_manager.h"
#include "platform/routines/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Game
{
class IPlayerGame;
template <class T>
class RemoteConfigJson;
} // namespace Game

namespace Game::GameEvents
{

/// The remote settings of the golden pass, under the key "event_golden_pass". Lengths are given in days.
class GoldenPassSettings
{
public:
    bool Active() const { return active != 0; }
    int StartLevel() const { return startLevel; }
    int EnergyCapBonus() const { return ecapBonus; }
    /// Rounded to whole milliseconds, and kept until the settings change.
    TimeSpan Duration() const;
    TimeSpan Cadence() const;

    void MapJson(JsonMapper& json);

private:
    static constexpr int DefaultEnergyCapBonus = 30;
    static constexpr float DefaultDuration = 0.041666668f;

    double active = 0;
    int startLevel = 0;
    float duration = DefaultDuration;
    float cadence = 0.0625f;
    int ecapBonus = DefaultEnergyCapBonus;
    mutable std::optional<TimeSpan> durationSpan;
    mutable std::optional<TimeSpan> cadenceSpan;
};

/// The golden pass: a timed track of rewards that keys unlock one by one. Each reached item offers a free reward and a
/// paid one; the paid track is bought once per run and raises the energy cap until the run ends. Unclaimed rewards are
/// granted at the end, and the next run waits for the cadence, counted from this run's start.
class GameEventGoldenPassInfo final : public OrvelEngine::GameEvents::GameEventInfoAbstract<GameEventType>,
                                      public IGameEventGoldenPassInfo
{
public:
    static constexpr const char* EventName = "event_golden_pass";
    static constexpr const char* EnergyBonusValueName = "gp_add_energy";
    static constexpr const char* NewItemBadge = "gp_new_item";
    /// The text, in the "common" strings, of the window that tells of a pass paid after its run: {0} is the number of
    /// golden rewards granted.
    static constexpr const char* PaidAfterEndText = "GOLDEN_PASS_PAID_AFTER_END";

    GameEventGoldenPassInfo();
    ~GameEventGoldenPassInfo() override;

    static void Describe(Platform::Type<GameEventGoldenPassInfo>& type);

    GameEventType Type() const override { return GameEventType::GoldenPass; }
    bool Single() const override { return false; }
    TimeSpan Duration() const override { return duration; }
    TimeSpan CoolDown() const override { return {}; }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return nullptr; }
    bool IsAvailable() const override;

    int Keys() const override { return keys; }
    int HandledKeys() const override { return handledKeys; }
    int CurItemIndex() const override { return curItemIndex; }
    int HandledItemIndex() const override { return handledItemIndex; }
    bool Paid() const override { return paid; }
    TimeSpan Cadence() const override { return cadence; }
    const std::vector<Item>& Items() const override { return items; }
    const std::vector<std::vector<int>>& ItemsState() const override { return itemsState; }
    const std::string& Sku() const override { return sku; }
    int EnergyCapBonus() const override;
    IOrvelEvent<>& OnKeysChanged() override { return onKeysChanged; }

    bool Initialize(const std::string& name, const LuaTable& data) override;
    using GameEventInfoAbstract::Dispose;
    void Activate() override;
    void AddKeys(int value) override;
    bool ClaimItem(int itemIndex, bool paid) override;
    void Purchase() override;
    bool PurchaseEndedRun() override;
    void ResetHandledKeys() override;
    void OnMainButtonClickAction() override;

protected:
    void MapJson(JsonMapper& json) override;
    /// The marks read back wait in the saved state until they are checked, as at start-up.
    void OnSavedReadBack() override { RepairProgress(); }
    void InitializeValues(const LuaTable& data) override;
    void InitializeTimer() override;
    void FinishInt(bool completed, bool forced) override;
    void StopTimer() override;
    void OnTimerFinish() override;
    void SubscribeExternalEventsImpl() override;
    void UnsubscribeExternalEventsImpl() override;
    void Dispose(bool disposing) override;
    void DestroyGameEventObject() override {}
    std::string_view ClassName() const override { return "GameEventGoldenPassInfo"; }

private:
    void ReadScript();
    void RepairProgress();
    void CheckEventAvailability();
    Routine<> CheckEventAvailabilityNextFrame();
    void QueueIntroWindow();
    /// A claim shows a chest being opened; the finish grants it quietly.
    void GrantReward(const ItemReward& reward, bool silent);
    void SetEnergyBonus(int value) const;
    void OnSettingsChanged(const GoldenPassSettings&) { CheckEventAvailability(); }
    void OnLevelChanged(int) { CheckEventAvailability(); }

    int keys = 0;
    int handledKeys = 0;
    int curItemIndex = 0;
    int handledItemIndex = 0;
    bool paid = false;
    std::optional<std::vector<std::vector<int>>> savedState;
    std::vector<std::vector<int>> itemsState;

    std::vector<Item> items;
    std::string sku;
    TimeSpan duration;
    TimeSpan cadence;
    OrvelEvent<> onKeysChanged;
    std::unique_ptr<RemoteConfigJson<GoldenPassSettings>> remoteSettings;
    Ref<IPlayerGame> player;
    bool locked = false;
};

} // namespace Game::GameEvents
