#pragma once

#include "engine/scenes/location/location_scene.h"
#include "game/events/board_game/board_game_state.h"
#include "game/ui/vocabulary.h"
#include "platform/core/callback.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class Canvas;
class GridLayoutGroup;
class RectTransform;
class Text;
} // namespace Platform

namespace OrvelEngine::UI
{
class FlipImage;
class OrvelButton;
class OrvelImage;
} // namespace OrvelEngine::UI

namespace OrvelEngine::Audio
{
class SoundPlayer;
}

namespace OrvelEngine::GameOn::Tournaments
{
class ILeaderboardItem;
}

namespace Game::UI
{
class CurrencyButton;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::GameEvents
{
class IGameEventBoardGameInfo;
namespace UI
{
class HorizontalLeaderboardHandler;
class LeaderboardItemUIBase;
} // namespace UI
} // namespace Game::GameEvents

namespace Game::GameEvents::BoardGame
{

class BoardGameTile;
class Dice;
class DiceCamera;
class RewardsAnimator;
class TileStart;

/// The dice board game's scene: the player pays tickets to throw two dice, the token walks as many tiles as they
/// show, every step scores, passing the start counts towards lap bonuses, and the tile it stops on may grant a
/// currency or a bonus. A move's points go to the tournament and show at once on the strip of players. The board
/// lives in the event's custom content, and a move is paid and saved together when it ends.
class BoardGameMainScreen final : public LocationScene
{
public:
    static void Describe(Type<BoardGameMainScreen>& type);

    Ref<OrvelEngine::UI::OrvelButton> backButton;
    Ref<Platform::Canvas> canvas;
    Ref<Platform::GridLayoutGroup> fieldRoot;
    Ref<Platform::Text> lapsText;
    Ref<Platform::RectTransform> tokenRt;
    Ref<OrvelEngine::UI::OrvelImage> tokenImage;
    Ref<Game::UI::CurrencyButton> btnRoll;
    Ref<Platform::Text> ticketsText;
    Ref<RewardsAnimator> rewardsAnimator;
    Ref<UI::HorizontalLeaderboardHandler> leaderboardHandler;
    Ref<Node> scoresContent;
    Ref<UI::LeaderboardItemUIBase> scoreItem;
    Ref<Dice> dice;
    Ref<DiceCamera> diceCamera;

    std::string GetLuaScriptPath() const override;

    /// Throws the dice, or walks `steps` at once without them.
    void Roll(std::optional<int> steps = std::nullopt);
    bool TilesBoost() const { return _tilesBoost; }
    void SetTilesBoost(bool value);
    void UpdateTokenDirection();
    /// The dice's completion: walks the total they show.
    void MoveMarker(int steps);
    void OnClickBack();

    const SerializableData& Data() const { return _serializableData; }
    int TokenPos() const { return _tokenPos; }
    const std::vector<Ref<BoardGameTile>>& Tiles() const { return _tiles; }
    bool FlagMoveBack() const { return _flagMoveBack; }
    bool FlagFreeRoll() const { return _flagFreeRoll; }
    bool Moving() const { return moving; }

protected:
    void _onInit() override;
    void _onActivate() override;
    void _onDestroy() override;

private:
    class MoveSink;

    void BuildPath();
    void ReadConfig();
    void ShowRollCost();
    void ShowTickets();
    void UpdateLapsText();
    void PlaceToken();
    void SetAllInactive(bool value);
    void SetTokenDirecton(int from, int to);
    void AnimSteps(int steps);
    /// Takes from the heap, as the board loads, the pool's blocks for as many tweens and step sounds as its throws
    /// can have running at once, so that no throw's frame takes one.
    void ReserveStepBlocks() const;
    void OnStepDone(int steps, bool forced);
    /// Walks a paid throw of `total` from where the token stands, after the dice when `throwDice`.
    void BeginMove(int total, bool throwDice);
    void OnMoveEnd(bool forced);
    /// The end of a move that walked backwards: the field returns to normal; no tile counts.
    std::optional<int> EndBackwardsMove();
    /// The lap bonus and what the tile reached gives; answers the tile's bonus.
    std::optional<int> ScoreReachedTile(MoveOutcome& outcome);
    void UseUpBoost();
    void ShowMoveOutcome(const MoveOutcome& outcome);
    /// Places the move's points on the local strip, which restores the controls once it has moved.
    void PostToStrip();
    void HandleBonus(int bonus);
    void RebuildStrip();
    void UpdateStrip();
    void RestoreControls();
    void PlaySound(std::string_view name) const;
    Vector2 TileScreenPoint(const BoardGameTile& tile) const;
    Routine<> ShowPlayerNameThenStrip();

    std::map<const OrvelEngine::GameOn::Tournaments::ILeaderboardItem*, Ref<UI::LeaderboardItemUIBase>> _lbItems;
    SerializableData _serializableData;
    /// The board's last saved text, whose room the next save reuses.
    std::string _serializedData;
    Ref<IGameEventBoardGameInfo> _eventInfo;
    Ref<Helpers::ICurrencyHelper> _currencyHelper;
    Ref<OrvelEngine::Audio::SoundPlayer> _soundPlayer;
    std::string _playerDefName;
    Ref<Node> _tokenParentRt;
    int _boostMult = 1;
    int _pointsForStep = 0;
    int _pointsForLaps = 0;
    int _points = 0;
    std::vector<Ref<BoardGameTile>> _tiles;
    Ref<OrvelEngine::UI::FlipImage> _tokenFlipper;
    Ref<TileStart> _startTile;
    Vector2 _startTilePos;
    int _tokenPos = 0;
    bool _flagMoveBack = false;
    bool _flagFreeRoll = false;
    bool _tilesBoost = false;
    std::string _lapsTemplate;
    std::vector<int> _lapsSettings;
    int _prevPlayerRank = 0;
    bool _destroyed = false;

    // The move under way, already paid, and the board as it stood at its throw.
    bool moving = false;
    bool moveBackwards = false;
    bool controlsPushed = false;
    SerializableData moveStart;
};

} // namespace Game::GameEvents::BoardGame
