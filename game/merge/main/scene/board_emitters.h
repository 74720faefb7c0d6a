#pragma once

#include "engine/core/vocabulary.h"
#include "game/merge/common/model/emitter_model.h"
#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"
#include "platform/core/object.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform
{
class Canvas;
}

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace OrvelEngine::Windows
{
class IWindowsManager;
}

namespace Game
{
class IPlayerGame;
}

namespace Game::MergeGames::Common
{
class BaseBoardAbstract;
class BoardMoves;
class EmitterAnimator;
class MergeGameSettingsAbstract;
} // namespace Game::MergeGames::Common

namespace Game::MergeGames::MergeGame
{

class Analytics;
class Emitter;
class LevelInfo;
class LuaApi;
class MergeGameSettings;
struct PlayerProgress;

/// The emitters beside the main board: their saved state for the level, their views, the blink of their energy icons,
/// and what a tap on one does (a drop for energy, which is the board's `Emit` move, or the offer to unlock it). The
/// scene owns one; scripts reach the views through the scene's `Emitters`.
class BoardEmitters
{
public:
    /// What the main scene adds for its emitters.
    class Host
    {
    public:
        /// The player's.
        virtual int Level() const = 0;
        virtual LuaApi& Script() const = 0;
        virtual MergeGameSettings& Settings() const = 0;
        /// Null on a full board.
        virtual Common::CellAbstract* PickRandomFreeCell() const = 0;
        /// Writes the level's progress, the emitters' state with it.
        virtual void SerializeJson() = 0;

    protected:
        ~Host() = default;
    };

    struct Uses
    {
        Common::IBoardScene& scene;
        Host& host;
        /// Where a tap's drop is made.
        Common::BoardMoves& moves;
        std::optional<Analytics>& analytics;
        const Ref<OrvelEngine::Windows::IWindowsManager>& windowsManager;
        const Ref<IPlayerGame>& player;
        Common::ReadOnly<Common::BaseBoardAbstract> board;
        const std::shared_ptr<Common::MergeGameSettingsAbstract>& settings;
        /// Null until a level is built.
        const std::shared_ptr<const LevelInfo>& levelInfo;
        /// All views that the scene has, set by its template.
        const std::vector<Ref<Emitter>>& views;
        const Ref<Canvas>& canvas;
    };

    explicit BoardEmitters(const Uses& uses);
    ~BoardEmitters();

    /// The views that the level uses, in the level's order.
    std::vector<Emitter*> Used() const;
    /// The saved state of each of the level's emitters, in its order.
    const std::vector<std::shared_ptr<Common::EmitterModel>>& Models() const { return models; }

    /// Once, before the first level.
    void Initialize(OrvelEngine::IAnimationHandler& animations);
    /// For a level just built: its emitters as `progress` left them, or full.
    void CreateModels(const PlayerProgress* progress);
    /// Gives the level's views their models, and hides the rest.
    void Create();
    void Activate();
    void Stop();

    /// Whether the emitter at `index` among the level's can drop its next item now, for a board on which no item is
    /// carried.
    Common::MoveCheck CheckDrop(int index) const;
    /// Takes the energy and drops the item, for a move that `CheckDrop` allows.
    void Drop(int index);

private:
    void OnUnlock(bool canPlaySound);
    void OnClick(Emitter* emitter);
    void OfferUnlock(Emitter& emitter);
    int DropPrice(Emitter& emitter) const;
    bool HasEnergyFor(int price) const;

    Uses uses;
    /// The views, once they have been set up.
    std::vector<Ref<Emitter>> views;
    std::unique_ptr<Common::EmitterAnimator> animator;
    std::vector<std::shared_ptr<Common::EmitterModel>> models;
};

} // namespace Game::MergeGames::MergeGame
