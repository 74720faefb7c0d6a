#pragma once

#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"

#include <cstdint>

namespace Game::MergeGames::MergeEvent1
{

class Emitter;
class MergeEventSettings;

/// The board of a merge event, which lasts for one run of the event and is built fresh for the next.
class Board final : public Common::BaseBoardAbstract
{
public:
    static void Describe(Type<Board>& type);

    Board(const MergeEventSettings& settings, Common::ItemsPropertiesStorageAbstract& propertiesStorage);

    /// Restores the stored board, or lays the settings' map and start items on a fresh one. Nothing is saved.
    void Create(const std::vector<Ref<Common::CellAbstract>>& cellPool,
                const std::vector<Ref<Common::CellBack>>& backPool, bool hasSavedData);
    /// The first idle, uncovered cell whose emitter can drop; null for none. For the scripts.
    Common::CellAbstract* FindEmitter() const;

private:
    void SetupBoardItemsFromConfig();

    Ref<const MergeEventSettings> eventSettings;
};

/// A cell of an event board.
class Cell final : public Common::CellAbstract
{
public:
    static void Describe(Type<Cell>& type);
};

/// An item of an event board. Any item may be an emitter: the view then carries its stock, timer and charge.
class UiBoardItem final : public Common::UiBoardItemAbstract
{
public:
    static void Describe(Platform::Type<UiBoardItem>& type);

    void Setup(const Common::MergeGameSettingsAbstract& boardSettings) override;
    void UpdateInfo() override;
    void Hide() override;
    void SetVisibleIcon(bool flag) override;
    void MapJson(JsonMapper& json) override;

    /// Null unless the item is an emitter.
    Emitter* GetEmitter() const;
    void ApplyEmitterSettings();
    void CleanupEmitterProperties() { SetEmitterState(0, 0, 0); }

    // The stored state of the emitter.
    /// Unix seconds at which the running charge step began; 0 for none.
    std::int64_t EmitterItemsTimer() const { return emitterItemsTimer; }
    int EmitterItemsCount() const { return emitterItemsCount; }
    /// 1 while the emitter can drop.
    int EmitterChargeFlag() const { return emitterChargeFlag; }
    void SetEmitterState(std::int64_t timer, int count, int chargeFlag);

    using UiBoardItemAbstract::UpdateTimerSprites;

protected:
    bool IsNeedSerialize() const override;

private:
    Ref<Emitter> emitter;
    std::int64_t emitterItemsTimer = 0;
    int emitterItemsCount = 0;
    int emitterChargeFlag = 0;
};

/// Which items of the merge events the player has seen.
class ItemsPropertiesStorage final : public Common::ItemsPropertiesStorageAbstract
{
public:
    static void Describe(Type<ItemsPropertiesStorage>& type);

    explicit ItemsPropertiesStorage(const MergeEventSettings& settings);
};

} // namespace Game::MergeGames::MergeEvent1
