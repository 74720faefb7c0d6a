/*
 * Drives an emitter, a board item that gives out drops from a stock, locks when it runs empty and
 * recharges with time. EmitterConfig holds the rates and the drop cycle; Emitter works on state
 * that lives in its item view, copied out by Model and written back by Store. Setup must run
 * first, since the other methods use the view and settings unchecked. ApplyEmitterSettings then
 * picks the configuration and UpdateView shows it. Drops, unlocks and Refresh pass through Update,
 * which alone compares the lock with the charge flag and saves what changed.
 */
#include "game/merge/events/emitter.h"

#include "engine/core/time/orvel_time.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/data/tools.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/events/board.h"
#include "game/merge/events/merge_event_settings.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"

#include <algorithm>
#include <limits>

namespace Game::MergeGames::MergeEvent1
{
namespace
{

constexpr float LockedIconAlpha = 0.5f;

} // namespace

void EmitterConfig::Describe(Type<EmitterConfig>& type)
{
    using Self = EmitterConfig;
    type.Constructor<std::string, const Common::ChainsInfoMap&, int, int, int, bool>()
        .Property("EmitterItem",
                  [](const Self& self) -> const Common::IBoardItem* {
                      // An item that did not parse reads as null; otherwise the pointer reaches
                      // into the configuration and lasts no longer than it.
                      return self.EmitterItem ? &*self.EmitterItem : nullptr;
                  })
        .Property("Items", [](const Self& self) { return PointersTo(self.Items); })
        .Field("MinItems", &Self::MinItems)
        .Field("MaxItems", &Self::MaxItems)
        .Field("ItemCoolDown", &Self::ItemCoolDown)
        .Field("SellFlag", &Self::SellFlag)
        .Method("AddDropItem", &Self::AddDropItem);
}

EmitterConfig::EmitterConfig(const std::string& itemKey, const Common::ChainsInfoMap& chains, int minItems,
                             int maxItems, int itemCoolDown, bool sellFlag)
    : EmitterItem(MergeGame::BoardItem::TryCreate(itemKey, chains))
{
    if (EmitterItem)
    {
        MinItems = minItems;
        MaxItems = maxItems;
        ItemCoolDown = itemCoolDown;
        SellFlag = sellFlag;
    }
}

// The order of calls is the order of the drops, and repeats are kept: adding A, A, B makes a cycle
// of three in which A comes twice.
void EmitterConfig::AddDropItem(const std::string& itemKey, const Common::ChainsInfoMap& chains)
{
    if (auto item = MergeGame::BoardItem::TryCreate(itemKey, chains))
    {
        Items.push_back(std::move(*item));
    }
}

void Emitter::Describe(Type<Emitter>& type)
{
    using Self = Emitter;
    type.Base<UiComponent>()
        .Field("energyIcon", &Self::energyIcon)
        .Property("Active", &Self::Active)
        .Property("Locked", &Self::Locked)
        .Property("ItemsCount", &Self::ItemsCount)
        .Property("TimerIsActive", &Self::TimerIsActive)
        .Property("Config", &Self::Config)
        .Method("GetRemainningTime", &Self::GetRemainningTime)
        .Method("InfoItemsCount", &Self::InfoItemsCount);
}

void Emitter::Setup(UiBoardItem& owner, const MergeEventSettings& eventSettings)
{
    view = &owner;
    settings = &eventSettings;
    // The badge's own colour is kept here because AnimateIcon fades from it and
    // CancelIconAnimation returns to it.
    energyIconColor = energyIcon->GetImage().GetColor();
}

Common::EmitterModel Emitter::Model() const
{
    // This is a copy: changes to it are lost unless they are passed to Store.
    return {.ItemsTimer = view->EmitterItemsTimer(),
            .ItemsCount = view->EmitterItemsCount(),
            .ChargeFlag = view->EmitterChargeFlag()};
}

void Emitter::Store(const Common::EmitterModel& model)
{
    view->SetEmitterState(model.ItemsTimer, model.ItemsCount, model.ChargeFlag);
}

int Emitter::ItemsCount() const
{
    return view->EmitterItemsCount();
}

bool Emitter::TimerIsActive() const
{
    return view->EmitterItemsTimer() > 0;
}

void Emitter::ApplyEmitterSettings()
{
    // The view's Locked() is the lock of the item on the board, not the lock of an emitter that
    // ran empty.
    const EmitterConfig* found =
        view->IsBlocked() || view->Locked() || !view->IsActive() ? nullptr : settings->FindEmitter(view->Key());
    if (!found)
    {
        // The stored state is cleared too, so the item starts full if it later gets a
        // configuration again.
        view->CleanupEmitterProperties();
        config = nullptr;
        CancelIconAnimation();
        return;
    }
    config = found;
    // An emitter that gave its last item is not taken for a new one: NextDropItem starts its
    // timer, so one field is not 0.
    if (view->EmitterItemsCount() == 0 && view->EmitterItemsTimer() == 0 && view->EmitterChargeFlag() == 0)
    {
        Store(Common::EmitterModel::Full(found->Rates()));
    }
    view->UpdateTimerSprites();
}

void Emitter::UpdateView()
{
    if (config)
    {
        // Passing true keeps an unlock that came about before the view was shown from being
        // announced.
        Update(true);
        UpdateLockView();
        // Update redraws the panel only when the lock flips, so it is drawn here for the other
        // case.
        UpdateTimerPanel();
        SetEnabled(true);
        return;
    }
    energyIcon->GetNode().SetActive(false);
    // A bubble uses the same timer display, so it is left alone while the item is in one.
    if (!view->InBubble())
    {
        view->SetTimerVisible(false);
    }
    view->IconImage().GetImage().SetAlpha(1);
    SetEnabled(false);
}

void Emitter::Refresh()
{
    if (config && TimerIsActive())
    {
        Update(false);
        UpdateLockView();
    }
}

void Emitter::Update(bool initial)
{
    if (!config)
    {
        locked = false;
        return;
    }
    Common::EmitterModel model = Model();
    bool changed = false;
    // Merge and Unlocktems can store more than MaxItems; such a stock is not recharged.
    if (model.ItemsCount < config->MaxItems)
    {
        changed = model.Recharge(config->Rates(), Utils::UtcUnixTimeAsLong());
        Store(model);
    }

    const bool charged = model.ChargeFlag != 0;
    // Equal values mean that the lock is out of date: locked with a charge flag of 1 must open,
    // unlocked with a flag of 0 must lock.
    if (locked == charged)
    {
        locked = !charged;
        UpdateTimerPanel();
        if (locked)
        {
            view->SetTimerValue(0);
        }
        else if (!initial && settings->EmitterUnlocked())
        {
            settings->EmitterUnlocked()(*view);
        }
        Save();
    }
    else if (changed)
    {
        Save();
    }
}

void Emitter::UpdateLockView()
{
    if (locked)
    {
        const std::int64_t charge = ChargeTime();
        // With MinItems 5 and ItemCoolDown 60 the charge takes 300 seconds. Holding 2 items and 30
        // seconds into the next gives 150 elapsed, so the ring stands at 0.5.
        const float value = charge > 0 ? static_cast<float>(GetAllElapsedTime()) / static_cast<float>(charge) : 0.f;
        view->SetTimerValue(std::clamp(value, 0.f, 1.f));
    }
}

void Emitter::UpdateTimerPanel()
{
    view->SetTimerVisible(locked || view->InBubble());
    energyIcon->GetNode().SetActive(iconVisible && config && !locked);
    view->IconImage().GetImage().SetAlpha(locked ? LockedIconAlpha : 1.f);
}

void Emitter::Save() const
{
    auto* cell = GetNode().GetComponentInParent<Common::CellAbstract>(true);
    // Nothing is written while the view is not the item of the cell above it in the scene.
    if (cell && &cell->BoardItem() == view.Get())
    {
        settings->DbAccess().UpdateBoardItems(false, {cell});
    }
}

int Emitter::CycleIndex() const
{
    // A damaged save may hold any number, up to the most that the row can: it is read as its place in the cycle, so
    // that moving on from it neither leaves the cycle nor overflows.
    const int count = static_cast<int>(config->Items.size());
    const int stored = settings->DbAccess().GetEmmitterDropCount(view->Key());
    // For a cycle of 5, a stored 7 gives 2, and a stored -7 gives -2, then 3. Callers make sure
    // that the cycle is not empty, as the division needs.
    return ((stored % count) + count) % count;
}

const MergeGame::BoardItem* Emitter::GetDropItem() const
{
    if (!config || config->Items.empty())
    {
        return nullptr;
    }
    return &config->Items[static_cast<std::size_t>(CycleIndex())];
}

void Emitter::NextDropItem()
{
    if (!config || config->Items.empty())
    {
        return;
    }
    const int count = static_cast<int>(config->Items.size());
    // The place is stored by item key, not in the view. In a cycle of 3, index 2 is followed by 0.
    settings->DbAccess().SetEmmitterDropCount(view->Key(), (CycleIndex() + 1) % count);

    Common::EmitterModel model = Model();
    // The last item, or a charge that a damaged save holds without any, leaves the emitter empty and locks it.
    if (model.ItemsCount <= 1)
    {
        model.ChargeFlag = 0;
    }
    model.ItemsCount = std::max(model.ItemsCount - 1, 0);
    // A timer that already runs is left as it is, so a drop does not throw away the progress of
    // the current step.
    if (model.ItemsTimer == 0 && model.ItemsCount < config->MaxItems)
    {
        model.ItemsTimer = Utils::UtcUnixTimeAsLong();
    }
    Store(model);
    // Saved before Update, which writes only when the recharge or the lock changes something.
    Save();
    Update(false);
    UpdateTimerPanel();
}

void Emitter::Merge(const Emitter& other)
{
    if (!config)
    {
        return;
    }
    Common::EmitterModel model = Model();
    model.ItemsTimer = 0;
    model.ChargeFlag = 1;
    // Counts that a damaged save holds at the top of their range add up to no more than the range holds.
    const std::int64_t pooled = std::int64_t{model.ItemsCount} + other.ItemsCount();
    // Stocks of 3 and 4 give 7 even where MaxItems is 5. Two locked emitters give a full one
    // instead.
    model.ItemsCount = locked && other.Locked()
                           ? config->MaxItems
                           : static_cast<int>(std::min<std::int64_t>(pooled, std::numeric_limits<int>::max()));
    Store(model);
    // Set directly to match the charge flag, so the merge itself raises no EmitterUnlocked call.
    locked = false;
}

void Emitter::Unlocktems(int count)
{
    if (!config)
    {
        return;
    }
    Common::EmitterModel model = Model();
    // A stock that reaches MaxItems has nothing to recharge, so no timer is started.
    model.ItemsTimer = count < config->MaxItems ? Utils::UtcUnixTimeAsLong() : 0;
    model.ChargeFlag = 1;
    model.ItemsCount = count;
    Store(model);
    // The state must be stored by now: Update reads it back, opens the lock and makes the
    // EmitterUnlocked call.
    Update(false);
    UpdateTimerPanel();
    Save();
}

void Emitter::UnlockMinItems()
{
    if (config)
    {
        Unlocktems(config->MinItems);
    }
}

std::int64_t Emitter::ChargeTime() const
{
    // The lock opens at MinItems, so MaxItems plays no part here. The product is widened first so
    // that it cannot overflow an int.
    return config ? static_cast<std::int64_t>(config->MinItems) * config->ItemCoolDown : 0;
}

std::int64_t Emitter::GetAllElapsedTime() const
{
    if (!locked || !config)
    {
        return 0;
    }
    return static_cast<std::int64_t>(view->EmitterItemsCount()) * config->ItemCoolDown +
           Model().ElapsedTime(Utils::UtcUnixTimeAsLong());
}

std::int64_t Emitter::GetRemainningTime() const
{
    return locked ? ChargeTime() - GetAllElapsedTime() : 0;
}

std::optional<std::string> Emitter::GetRemainningTimeAsString() const
{
    const std::int64_t remaining = GetRemainningTime();
    if (!locked || remaining <= 0)
    {
        return std::nullopt;
    }
    return Helpers::Tools::TimeToString(static_cast<float>(remaining));
}

void Emitter::SetVisibleIcon(bool flag)
{
    iconVisible = flag;
    // The same condition stands in UpdateTimerPanel; the two must change together.
    energyIcon->GetNode().SetActive(iconVisible && config && !locked);
}

void Emitter::AnimateIcon(float alpha)
{
    // Each step starts from the kept colour, so fades do not add up: a base alpha of 0.8 at 0.5
    // gives 0.4 however often it is called.
    energyIcon->GetImage().SetColor(energyIconColor.WithAlpha(energyIconColor.a * alpha));
}

void Emitter::CancelIconAnimation()
{
    energyIcon->GetImage().SetColor(energyIconColor);
}

void Emitter::InfoItemsCount() const
{
    const ConsoleLogger logger(typeid(*this));
    logger.WarningFormat("[{0}] items = {1}/{2}/{3}, charge = {4}, locked = {5}, timer = {6}", view->Key(),
                         view->EmitterItemsCount(), config ? config->MinItems : 0, config ? config->MaxItems : 0,
                         view->EmitterChargeFlag(), locked, TimerIsActive());
}

} // namespace Game::MergeGames::MergeEvent1
