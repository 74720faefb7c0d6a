#pragma once

#include "game/merge/common/model/emitter_model.h"
#include "game/merge/main/level/board_item.h"
#include "platform/math/color.h"
#include "platform/ui/ui_component.h"

#include <cstdint>
#include <optional>

namespace OrvelEngine::UI
{
class OrvelImage;
}

namespace Game::MergeGames::Common
{
class CellAbstract;
}

namespace Game::MergeGames::MergeEvent1
{

class MergeEventSettings;
class UiBoardItem;

/// What makes an item of an event board an emitter: its drop cycle and how it recharges. Built by the board's script.
class EmitterConfig final : public virtual Object
{
public:
    static void Describe(Type<EmitterConfig>& type);

    /// A key that does not parse leaves the configuration empty: no emitter item and all numbers 0.
    EmitterConfig(const std::string& itemKey, const Common::ChainsInfoMap& chains, int minItems, int maxItems,
                  int itemCoolDown, bool sellFlag);

    /// Keys that do not parse are skipped.
    void AddDropItem(const std::string& itemKey, const Common::ChainsInfoMap& chains);

    Common::EmitterRates Rates() const
    {
        return {.MinItems = MinItems, .MaxItems = MaxItems, .ItemCoolDown = ItemCoolDown};
    }

    std::optional<MergeGame::BoardItem> EmitterItem;
    /// The drop cycle.
    MergeGame::BoardItems Items;
    /// The stock at which an emitter that ran empty is charged again.
    int MinItems = 0;
    int MaxItems = 0;
    /// Seconds to recharge one item.
    int ItemCoolDown = 0;
    /// Whether the item panel may offer it for sale.
    bool SellFlag = false;
};

/// The emitter part of an item view on an event board. Its state is the view's ("eit", "eic", "ecf"), so it moves
/// and is saved with the item; the lock follows from the charged flag. A tap on a charged emitter drops the next
/// item of its cycle; one that ran empty locks and recharges one item per cool-down until it holds MinItems.
class Emitter final : public UiComponent
{
public:
    static void Describe(Type<Emitter>& type);

    /// Once, by the view that it sits on.
    void Setup(UiBoardItem& view, const MergeEventSettings& eventSettings);

    /// Takes the configuration of the item's key, unless the item is blocked or webbed. A new emitter (all three
    /// fields at rest) starts full and charged.
    void ApplyEmitterSettings();
    /// Brings the badge, the ring and the icon in line with the state. Catches up with the recharge silently.
    void UpdateView();
    /// Catches up with the recharge while a timer runs; an emitter that unlocks so tells the settings.
    void Refresh();

    /// Null when the item is no emitter.
    const EmitterConfig* Config() const { return config.Get(); }
    bool Active() const { return config != nullptr; }
    bool Locked() const { return locked; }
    int ItemsCount() const;
    bool TimerIsActive() const;

    /// The current item of the cycle, which all emitters of this key share. Null without drop items.
    const MergeGame::BoardItem* GetDropItem() const;
    /// After a drop: moves the shared cycle on, takes an item from the stock and starts the recharge.
    void NextDropItem();
    /// `other` has been merged into this emitter, whose configuration is already that of the new level.
    void Merge(const Emitter& other);
    /// Unlocks at once, holding exactly `count` items.
    void Unlocktems(int count);
    void UnlockMinItems();

    /// Seconds until a locked emitter is charged again; 0 while it is unlocked.
    std::int64_t GetRemainningTime() const;
    /// Empty while unlocked or charged.
    std::optional<std::string> GetRemainningTimeAsString() const;

    /// The badge shows with the item's icon, while the emitter can drop.
    void SetVisibleIcon(bool flag);
    void AnimateIcon(float alpha);
    void CancelIconAnimation();
    /// Writes the state to the log.
    void InfoItemsCount() const;

private:
    /// Seconds of the charge already behind a locked emitter.
    std::int64_t GetAllElapsedTime() const;
    std::int64_t ChargeTime() const;
    /// Where the cycle of this key stands, 0 up to its length. Only with drop items.
    int CycleIndex() const;
    /// Returns whether the state changed so that it must be saved.
    void Update(bool initial);
    void UpdateLockView();
    void UpdateTimerPanel();
    void Save() const;
    Common::EmitterModel Model() const;
    void Store(const Common::EmitterModel& model);

    Ref<OrvelEngine::UI::OrvelImage> energyIcon;
    Ref<UiBoardItem> view;
    Ref<const MergeEventSettings> settings;
    Ref<const EmitterConfig> config;
    Color energyIconColor = Color::White();
    bool locked = false;
    bool iconVisible = true;
};

} // namespace Game::MergeGames::MergeEvent1
