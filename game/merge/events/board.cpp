/*
 * Fills a merge-event board from its save or from configuration, and extends the common board item
 * with an emitter. Board::Create attaches the cells and chooses the source. UiBoardItem stores the
 * emitter's timer, count and charge flag, saves them with the rest of the item, and passes
 * refreshes and icon visibility on to the Emitter component.
 */
#include "game/merge/events/board.h"

#include "engine/core/time/orvel_time.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/merge_event_settings.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::MergeEvent1
{

using namespace Common;

void Board::Describe(Type<Board>& type)
{
    type.Base<BaseBoardAbstract>().Method("FindEmitter", &Board::FindEmitter);
}

// Keeps a bare pointer to the settings, which must outlive the board.
Board::Board(const MergeEventSettings& settings, ItemsPropertiesStorageAbstract& propertiesStorage)
    : BaseBoardAbstract(settings, propertiesStorage), eventSettings(&settings)
{
}

void Board::Create(const std::vector<Ref<CellAbstract>>& cellPool, const std::vector<Ref<CellBack>>& backPool,
                   bool hasSavedData)
{
    // Has to come first: the set-up from configuration walks Cells().
    AttachCells(cellPool, backPool, eventSettings->BoardSize());
    if (hasSavedData)
    {
        FillBoardFromSerializedItems(CellsCount(), eventSettings->DbAccess().ReadBoard());
    }
    else
    {
        SetupBoardItemsFromConfig();
    }
}

void Board::SetupBoardItemsFromConfig()
{
    // Pooled cells may still hold earlier items, so each one is cleared before anything is placed.
    for (const Ref<CellAbstract>& cell : Cells())
    {
        cell->BoardItem().Hide();
    }
    // An empty map is no failure and goes on to the start items. A map that cannot be applied ends
    // the set-up, and no start items are placed.
    if (!eventSettings->Map().empty() && !ApplyMap(eventSettings->Map()))
    {
        return;
    }
    if (!eventSettings->ItemsAtStart().empty())
    {
        PlaceStartItems(PointersTo(eventSettings->ItemsAtStart()));
    }
}

// Gives the first match in cell order, or null. Cells in the middle of an animation are passed
// over, as are emitters that are blocked, in a bubble or locked.
CellAbstract* Board::FindEmitter() const
{
    for (const Ref<CellAbstract>& cell : Cells())
    {
        // The cast is unchecked, so every cell of this board must hold a UiBoardItem.
        const auto& item = static_cast<const UiBoardItem&>(cell->BoardItem());
        const Emitter* emitter = item.IsActive() ? item.GetEmitter() : nullptr;
        if (!cell->HasAnimation() && !item.IsBlocked() && !item.InBubble() && emitter && !emitter->Locked())
        {
            return cell;
        }
    }
    return nullptr;
}

void Cell::Describe(Type<Cell>& type)
{
    type.Base<CellAbstract>();
}

void UiBoardItem::Describe(Platform::Type<UiBoardItem>& type)
{
    using Self = UiBoardItem;
    type.Base<UiBoardItemAbstract>()
        .Field("emitter", &Self::emitter)
        .Property("Emitter", &Self::GetEmitter)
        .Property("EmitterItemsTimer", &Self::EmitterItemsTimer)
        .Property("EmitterItemsCount", &Self::EmitterItemsCount)
        .Property("EmitterChargeFlag", &Self::EmitterChargeFlag)
        .Method("ApplyEmitterSettings", &Self::ApplyEmitterSettings);
}

void UiBoardItem::Setup(const MergeGameSettingsAbstract& boardSettings)
{
    UiBoardItemAbstract::Setup(boardSettings);
    // Casting to a reference throws std::bad_cast when the settings are not those of a merge
    // event.
    emitter->Setup(*this, dynamic_cast<const MergeEventSettings&>(boardSettings));
}

void UiBoardItem::UpdateInfo()
{
    UiBoardItemAbstract::UpdateInfo();
    // Settings are applied before the view is drawn from them, and both follow the base refresh,
    // so what the emitter shows has the last word.
    emitter->ApplyEmitterSettings();
    emitter->UpdateView();
}

void UiBoardItem::Hide()
{
    // Ends in AssignBlocker, which calls the SetVisibleIcon override below, so the emitter is
    // still reached during this call.
    UiBoardItemAbstract::Hide();
    CleanupEmitterProperties();
}

void UiBoardItem::SetVisibleIcon(bool flag)
{
    UiBoardItemAbstract::SetVisibleIcon(flag);
    // The badge belongs to the icon: it flies in with it.
    if (emitter)
    {
        emitter->SetVisibleIcon(flag);
    }
}

void UiBoardItem::MapJson(JsonMapper& json)
{
    UiBoardItemAbstract::MapJson(json);
    json.Member("eit", emitterItemsTimer).Member("eic", emitterItemsCount).Member("ecf", emitterChargeFlag);
    if (json.IsReading())
    {
        // Any value but 0 counts as charged: 7 becomes 1.
        emitterChargeFlag = emitterChargeFlag != 0 ? 1 : 0;
        // An emitter holds no fewer than no items: a damaged save's count below that would overflow at the next drop.
        emitterItemsCount = std::max(emitterItemsCount, 0);
        // A step that began at no time a clock can read is none, as the main board's emitters take theirs.
        if (!Utils::IsUnixTimeInRange(emitterItemsTimer))
        {
            emitterItemsTimer = 0;
        }
    }
}

// An active emitter is saved even with no bubble, lock or contents, because its timer and count
// would otherwise be lost.
bool UiBoardItem::IsNeedSerialize() const
{
    return UiBoardItemAbstract::IsNeedSerialize() || (IsActive() && GetEmitter());
}

// Null means "not an emitter now", whether the component is absent or just inactive.
Emitter* UiBoardItem::GetEmitter() const
{
    return emitter && emitter->Active() ? emitter.Get() : nullptr;
}

void UiBoardItem::ApplyEmitterSettings()
{
    emitter->ApplyEmitterSettings();
}

// Stores the values as given. The caller must keep to what MapJson enforces on reading: a count of
// at least 0 and a flag of 0 or 1.
void UiBoardItem::SetEmitterState(std::int64_t timer, int count, int chargeFlag)
{
    emitterItemsTimer = timer;
    emitterItemsCount = count;
    emitterChargeFlag = chargeFlag;
}

void ItemsPropertiesStorage::Describe(Type<ItemsPropertiesStorage>& type)
{
    type.Base<ItemsPropertiesStorageAbstract>();
}

ItemsPropertiesStorage::ItemsPropertiesStorage(const MergeEventSettings& settings)
    : ItemsPropertiesStorageAbstract(settings.ChainsInfo(), settings.DbAccess())
{
}

} // namespace Game::MergeGames::MergeEvent1
