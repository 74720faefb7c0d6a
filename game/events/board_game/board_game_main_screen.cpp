/*
 * Runs the main scene of the board game: it orders the tiles into a path, restores the saved state
 * and keeps token, roll button, lap text and leaderboard strip in line with it. _onInit must come
 * first, as it builds `_tiles`, which _onActivate needs to restore the saved position. Activation
 * reads the script's settings, restores the state, places the token and then starts a routine that
 * fills the strip and walks a throw left unfinished. `_tokenPos` is an index into `_tiles`, and
 * `_serializableData` is the state that is written to the event.
 */
#include "game/events/board_game/board_game_main_screen.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/core/scene_utils.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/tournaments/match.h"
#include "engine/tournaments/tournament_manager.h"
#include "engine/ui/widgets/flip_image.h"
#include "engine/ui/widgets/orvel_button.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/currency_helper.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/events/board_game/board_game_tiles.h"
#include "game/events/board_game/dice.h"
#include "game/events/board_game/rewards_animator.h"
#include "game/events/game_events_manager.h"
#include "game/events/leaderboards/leaderboard_widgets.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/core/console.h"
#include "platform/os/random.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Game::GameEvents::BoardGame
{

using OrvelEngine::UI::FlipImage;

namespace
{

/// An integer of the runtime's script at a dotted path, such as "event_config.PointsForStep".
std::optional<Value> ScriptValue(OrvelEngine::LuaScriptHelper* script, const std::string& path)
{
    if (!script)
    {
        return std::nullopt;
    }
    // Only the first dot splits the path: "event_config.Laps" reads the key Laps of the global
    // event_config. Without a dot, substr takes the whole path as the global's name.
    const auto dot = path.find('.');
    Value value = script->GetGlobal(path.substr(0, dot));
    if (dot != std::string::npos)
    {
        const auto table = value.TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
        if (!table)
        {
            return std::nullopt;
        }
        value = table->Get(Value(path.substr(dot + 1)));
    }
    // A null from the script becomes nullopt, so callers have a single case of absence to test.
    return value.IsNull() ? std::nullopt : std::optional<Value>(value);
}

} // namespace

void BoardGameMainScreen::PlaySound(std::string_view name) const
{
    if (_soundPlayer)
    {
        _soundPlayer->Play(name);
    }
}

void BoardGameMainScreen::Describe(Type<BoardGameMainScreen>& type)
{
    using Self = BoardGameMainScreen;
    // Roll stands twice under one name. The lambdas pick the overload, and the first leaves the
    // number of steps to the scene.
    type.Base<LocationScene>()
        .Field("backButton", &Self::backButton)
        .Field("canvas", &Self::canvas)
        .Field("fieldRoot", &Self::fieldRoot)
        .Field("lapsText", &Self::lapsText)
        .Field("tokenRt", &Self::tokenRt)
        .Field("tokenImage", &Self::tokenImage)
        .Field("btnRoll", &Self::btnRoll)
        .Field("ticketsText", &Self::ticketsText)
        .Field("rewardsAnimator", &Self::rewardsAnimator)
        .Field("leaderboardHandler", &Self::leaderboardHandler)
        .Field("scoresContent", &Self::scoresContent)
        .Field("scoreItem", &Self::scoreItem)
        .Field("dice", &Self::dice)
        .Field("diceCamera", &Self::diceCamera)
        .Method("Roll", [](Self& self) { self.Roll(); })
        .Method("Roll", [](Self& self, int steps) { self.Roll(steps); })
        .Property("TilesBoost", &Self::TilesBoost, &Self::SetTilesBoost)
        .Property("TokenPos", &Self::TokenPos)
        .Property("Moving", &Self::Moving)
        .Property("FlagMoveBack", &Self::FlagMoveBack)
        .Property("FlagFreeRoll", &Self::FlagFreeRoll)
        .Method("UpdateTokenDirection", &Self::UpdateTokenDirection)
        .Method("MoveMarker", &Self::MoveMarker)
        .Method("OnClickBack", &Self::OnClickBack);
}

std::string BoardGameMainScreen::GetLuaScriptPath() const
{
    // The script lies in the folder of the current event and is named after the scene. Any link of
    // this chain may be missing; the folder is then an empty text.
    const auto* manager = Container::TryGet<IGameEventsManager>();
    const auto* info = manager ? manager->CurrentEventInfo() : nullptr;
    const auto* runtime = info ? info->GameEvent() : nullptr;
    return Utils::PathCombine(runtime ? runtime->ScriptsPath() : std::string(), SceneName() + ".lua");
}

void BoardGameMainScreen::_onInit()
{
    LocationScene::_onInit();
    _currencyHelper = Container::TryGet<Helpers::ICurrencyHelper>();
    _soundPlayer = OrvelEngine::Audio::SoundPlayer::Instance();
    if (const auto* player = Container::TryGet<IPlayerGame>())
    {
        _playerDefName = player->DefaultName();
    }
    if (rewardsAnimator)
    {
        rewardsAnimator->Initialize(AnimationHandler());
    }
    ReserveStepBlocks();
    if (leaderboardHandler)
    {
        leaderboardHandler->Initialize(SharedAnimationHandler());
    }
    if (backButton)
    {
        backButton->OnClick.AddListener(this, &BoardGameMainScreen::OnClickBack);
    }
    if (btnRoll)
    {
        btnRoll->OnClick.AddListener(this, [this] { Roll(); });
    }
    if (tokenRt)
    {
        _tokenParentRt = tokenRt->GetNode().Parent();
    }
    if (tokenImage)
    {
        _tokenFlipper = tokenImage->GetComponent<FlipImage>();
    }
    // Fetched once and kept as a format, which UpdateLapsText fills with the lap count and the
    // target. Without a locale the key itself is the text.
    _lapsTemplate = Locale() ? Locale()->GetString("LAPS") : "LAPS";

    // The dice keep their size relative to the canvas.
    if (diceCamera && canvas)
    {
        const auto* scaler = canvas->GetComponent<Platform::CanvasScaler>();
        const float reference = scaler ? scaler->ReferenceResolution().y : 0;
        if (reference > 0)
        {
            const float height = canvas->GetComponent<RectTransform>()->LocalRect().height;
            // With a canvas 2400 high, a reference of 1200 and a camera size of 5, the new size is
            // 2400 * 5 / 1200 = 10. The camera's present size goes into the result, so running
            // this twice would scale it twice.
            diceCamera->SetOrthographicSize(height * diceCamera->OrthographicSize() / reference);
        }
    }
    // Comes last because it throws when the scene has no start tile; the listeners above are set
    // by then.
    BuildPath();
}

// Takes the grid's children as cells, in sibling order, and has WalkPath turn them into the order
// of play. A saved position is an index into that order, so moving tiles in the scene changes
// which tile it means.
void BoardGameMainScreen::BuildPath()
{
    _tiles.clear();
    _startTile = nullptr;
    if (!fieldRoot)
    {
        throw std::runtime_error(
            Platform::Format("{0}: Couldn't find '{1}' tile!", "BoardGameMainScreen", TileType::Start));
    }
    Node& field = fieldRoot->GetNode();
    const std::vector<Node*> cells = field.Children();
    int startCell = -1;
    int previousCell = -1;
    for (int index = 0; index < static_cast<int>(cells.size()); ++index)
    {
        auto* tile = cells[static_cast<std::size_t>(index)]->GetComponent<BoardGameTile>();
        // A cell without a tile gives null, which dynamic_cast passes on. If there are several
        // start tiles, the first one counts.
        if (auto* start = dynamic_cast<TileStart*>(tile); start && startCell < 0)
        {
            startCell = index;
            _startTile = start;
        }
    }
    if (!_startTile)
    {
        throw std::runtime_error(
            Platform::Format("{0}: Couldn't find '{1}' tile!", "BoardGameMainScreen", TileType::Start));
    }
    for (int index = 0; index < static_cast<int>(cells.size()); ++index)
    {
        // The cell of the tile that the start names as its previous one. It stays -1 when the
        // start names none, or one that is not in this grid.
        if (_startTile->prevTile && &_startTile->prevTile->GetNode() == cells[static_cast<std::size_t>(index)])
        {
            previousCell = index;
        }
    }
    // A column count below 1 is raised to 1. The lambda tells WalkPath which cells hold a tile, as
    // the grid may have gaps.
    const std::vector<int> path = WalkPath(
        std::max(fieldRoot->Columns(), 1), static_cast<int>(cells.size()), startCell, previousCell,
        [&](int cell) { return cells[static_cast<std::size_t>(cell)]->GetComponent<BoardGameTile>() != nullptr; });
    for (const int cell : path)
    {
        _tiles.emplace_back(cells[static_cast<std::size_t>(cell)]->GetComponent<BoardGameTile>());
    }
    if (canvas)
    {
        // A first value only: _onActivate takes it again once the grid has been laid out.
        _startTilePos = OrvelEngine::Utils::CanvasToScreenPoint(_startTile->GetCenterPosition().XY(), *canvas).XY();
    }
}

void BoardGameMainScreen::ReadConfig()
{
    auto* runtime = _eventInfo ? _eventInfo->GameEventTournament() : nullptr;
    auto* script = runtime ? runtime->LuaHelper() : nullptr;
    // A missing value and one of the wrong kind are treated alike: the key is logged and the
    // fallback used. Without a script, all three settings below thus get their fallback.
    const auto integer = [&](const char* key, int fallback) {
        const auto value = ScriptValue(script, key);
        const std::int64_t* number = value ? value->IfInteger() : nullptr;
        if (!number)
        {
            Platform::Console::Error(Platform::Format("{0}: \"{1}\" is not an integer", "BoardGameMainScreen", key));
            return fallback;
        }
        return static_cast<int>(*number);
    };
    _pointsForStep = integer("event_config.PointsForStep", 0);
    _pointsForLaps = integer("event_config.PointsForLaps", 0);
    // The fallback is 1, not 0, because a factor of 1 leaves an amount as it is.
    _boostMult = integer("event_config.BoostMult", 1);
    // This runs at each activation with an event, so without the clear the targets would pile up.
    _lapsSettings.clear();
    const auto laps = ScriptValue(script, "event_config.Laps");
    const auto table = laps ? laps->TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr) : nullptr;
    // Lua lists count from 1, so the last index is the length itself. A missing table ends the
    // loop before its first pass.
    for (std::int64_t index = 1; table && index <= table->Length(); ++index)
    {
        const Value entry = table->Get(Value(index));
        // Entries that are not positive integers are dropped and the rest close up: { 5, 0, 10 }
        // gives 5 and 10. The saved lap index counts in this list, not in the script's.
        if (const std::int64_t* number = entry.IfInteger(); number && *number > 0)
        {
            _lapsSettings.push_back(static_cast<int>(*number));
        }
    }
    if (_lapsSettings.empty())
    {
        Platform::Console::Error("BoardGameMainScreen: \"event_config.Laps\" holds no lap targets: no lap bonus");
    }
}

void BoardGameMainScreen::_onActivate()
{
    LocationScene::_onActivate();
    _eventInfo = CurrentBoardGameInfo();
    if (!_eventInfo)
    {
        Platform::Console::Error("BoardGameMainScreen: the current event is not the board game");
        return;
    }
    // Must come before Restore below, which is given the lap targets read here.
    ReadConfig();
    ShowTickets();
    // The tiles' places come from the grid's layout.
    if (fieldRoot)
    {
        Platform::Layout::RebuildNow(fieldRoot->GetRectTransform());
    }
    if (canvas && _startTile)
    {
        _startTilePos = OrvelEngine::Utils::CanvasToScreenPoint(_startTile->GetCenterPosition().XY(), *canvas).XY();
    }

    // The saved state is read against the number of tiles and the lap targets, so both BuildPath
    // and ReadConfig have to be done by now.
    _serializableData = SerializableData::Restore(_eventInfo->GetCustomContent(SerializableData::Key),
                                                  static_cast<int>(_tiles.size()), _lapsSettings);
    // SetTilesBoost does nothing when the value stays the same. Starting from the opposite makes
    // the next call run in full, so that the currency tiles show the restored boost.
    _tilesBoost = !_serializableData.boost;
    SetTilesBoost(_serializableData.boost);
    _flagFreeRoll = _serializableData.freeroll;
    // A negative saved position becomes 0, as this is used as an index from here on.
    _tokenPos = std::max(_serializableData.pos, 0);
    PlaceToken();

    // Whether the next move goes back is not taken from the saved state but from the tile under
    // the token, so the position must be set first. The pointer is null on a tile that is not a
    // bonus.
    const auto* standing = _tiles.empty() ? nullptr : dynamic_cast<const TileBonus*>(_tiles[_tokenPos].Get());
    _flagMoveBack = standing && standing->bonusType == BonusType::RollBack;
    SetAllInactive(_flagMoveBack);

    // Needs `_flagMoveBack`, just as the roll cost after it needs `_flagFreeRoll`: a token about
    // to go back faces the tile behind it.
    UpdateTokenDirection();
    ShowRollCost();
    UpdateLapsText();
    StartRoutine(this, ShowPlayerNameThenStrip());
}

Routine<> BoardGameMainScreen::ShowPlayerNameThenStrip()
{
    if (auto* manager = Container::TryGet<OrvelEngine::GameOn::Tournaments::ITournamentManager>())
    {
        // The wait may outlast the screen. The lambda holds a Ref and not a bare `this`, so it can
        // tell that the screen is gone and answer true.
        const Ref<BoardGameMainScreen> self = this;
        co_await manager->TryShowPlayerNameWindow([self] { return !self || self->_destroyed; }, nullptr);
    }
    // Comes before the focus below, because it enters a player who has no score yet, and there is
    // no rank to focus on until then.
    RebuildStrip();
    const auto& leaderboard = _eventInfo ? _eventInfo->Leaderboard() : nullptr;
    if (leaderboardHandler && leaderboard && leaderboard->CurrentPlayer())
    {
        // Ranks count from 1 and positions from 0, so the first player is at position 0.
        leaderboardHandler->FocusOnPosition(leaderboard->CurrentPlayer()->Rank() - 1);
    }
    // A throw paid before the board or the game was left, and not walked to its end, is walked now that the strip
    // can take its points.
    if (!_destroyed && _serializableData.throwTotal > 0)
    {
        Roll();
    }
}

void BoardGameMainScreen::_onDestroy()
{
    LocationScene::_onDestroy();
    // Tells a routine that is still waiting not to start a roll on a screen that is closing.
    _destroyed = true;
    // If the scene goes in the middle of a move, the controls state it pushed would otherwise
    // outlast it.
    RestoreControls();
}

void BoardGameMainScreen::ShowTickets()
{
    if (ticketsText && _eventInfo)
    {
        ticketsText->SetText(Helpers::Tools::NumberToString(_eventInfo->Tickets()));
    }
}

void BoardGameMainScreen::ShowRollCost()
{
    if (!btnRoll)
    {
        return;
    }
    const std::string key = _flagFreeRoll ? "FREE_ROLL" : "ROLL";
    btnRoll->SetText(Locale() ? Locale()->GetString(key) : key);
    // A free roll hides the price. The other branch turns it on again, as the same button serves
    // both.
    if (_flagFreeRoll)
    {
        btnRoll->DisplayValue(false);
    }
    else
    {
        btnRoll->DisplayValue(true);
        btnRoll->SetValue(_eventInfo ? _eventInfo->RollPrice() : 0);
    }
}

void BoardGameMainScreen::UpdateLapsText()
{
    // `lapIdx` must lie within the targets. With none there is nothing to index, so the target
    // shown is 0.
    const int target = _lapsSettings.empty() ? 0 : _lapsSettings[static_cast<std::size_t>(_serializableData.lapIdx)];
    if (lapsText)
    {
        lapsText->SetText(Platform::Format(_lapsTemplate, _serializableData.lapCounter, target));
    }
    if (_startTile)
    {
        // The start tile's bonus lights up when fewer than two laps are missing: with a target of
        // 5 it is off at 3 laps and on at 4.
        _startTile->SetBonusActive(!_lapsSettings.empty() && target - _serializableData.lapCounter < 2);
    }
}

void BoardGameMainScreen::SetTilesBoost(bool value)
{
    if (value == _tilesBoost)
    {
        return;
    }
    _tilesBoost = value;
    _serializableData.boost = value;
    // Written to the event at once, so the choice lasts when the scene is left. The field above
    // has to be set first, since the text is made from it.
    if (_eventInfo)
    {
        _serializableData.WriteText(_serializedData);
        _eventInfo->SetCustomContent(SerializableData::Key, _serializedData);
    }
    for (const auto& tile : _tiles)
    {
        // Only currency tiles show the boost. For other tiles, and for one that is gone, the cast
        // gives null.
        if (auto* currency = dynamic_cast<TileCurrency*>(tile.Get()))
        {
            currency->SetBoosted(value);
        }
    }
}

void BoardGameMainScreen::SetAllInactive(bool value)
{
    for (const auto& tile : _tiles)
    {
        if (tile)
        {
            tile->SetInactive(value);
        }
    }
}

void BoardGameMainScreen::PlaceToken()
{
    // The order of the tests matters: the list is checked for being empty before it is indexed.
    if (!tokenRt || !_tokenParentRt || _tiles.empty() || !_tiles[_tokenPos])
    {
        return;
    }
    // Tile and token have different parents, so the centre is brought into the space of the
    // token's parent. The token keeps its own z, and so its depth.
    const Vector3 centre = _tokenParentRt->InverseTransformPoint(_tiles[_tokenPos]->GetCenterPosition());
    tokenRt->GetNode().SetLocalPosition(Vector3(centre.XY(), tokenRt->GetNode().LocalPosition().z));
}

void BoardGameMainScreen::UpdateTokenDirection()
{
    if (!_tiles.empty())
    {
        // Turns the token to the tile it would step on next, which lies the other way while
        // `_flagMoveBack` is set.
        SetTokenDirecton(_tokenPos, NextIndex(_tokenPos, static_cast<int>(_tiles.size()), _flagMoveBack));
    }
}

void BoardGameMainScreen::SetTokenDirecton(int from, int to)
{
    if (!tokenImage || from == to || !_tiles[from] || !_tiles[to])
    {
        return;
    }
    // Local positions can be compared because the tiles are children of the same grid.
    const Vector3 delta = _tiles[to]->GetNode().LocalPosition() - _tiles[from]->GetNode().LocalPosition();
    const char* sprite = nullptr;
    bool flip = false;
    // The longer axis decides, and a tie counts as vertical. A step of (120, 10) gives token_3,
    // (-120, 10) the same picture flipped, (0, 100) token_12 and (0, -100) token_6.
    if (std::fabs(delta.x) > std::fabs(delta.y))
    {
        sprite = "token_3";
        flip = delta.x <= 0;
    }
    else
    {
        sprite = delta.y > 0 ? "token_12" : "token_6";
    }
    // Most steps keep the direction, and so the picture that is already set.
    if (tokenImage->Sprite() != sprite || !tokenImage->GetLoadedSprite())
    {
        tokenImage->SetSpriteName(sprite);
        tokenImage->ApplySprite();
    }
    if (_tokenFlipper)
    {
        _tokenFlipper->SetFlipType(flip ? FlipImage::FlipTypeEnum::Horizontal : FlipImage::FlipTypeEnum::None);
    }
    // Comes after the sprite is set, because the size is taken from the picture.
    tokenImage->GetImage().SetNativeSize();
}

void BoardGameMainScreen::RebuildStrip()
{
    const auto& leaderboard = _eventInfo ? _eventInfo->Leaderboard() : nullptr;
    if (!leaderboard || !scoreItem || !scoresContent)
    {
        // No strip without a leaderboard; the board plays on.
        if (!leaderboard)
        {
            Platform::Console::Warning("BoardGameMainScreen: the board game has no leaderboard yet: no strip");
        }
        return;
    }
    if (!leaderboard->CurrentPlayer())
    {
        // Gives the player an entry with 0 points, so that the strip has a row for them before the
        // first throw.
        leaderboard->PostScore(0, true);
    }
    // Rows are used again and not rebuilt. With five rows and seven items, five are reused and two
    // cloned; with three items, the two left over are destroyed at the end.
    std::vector<Ref<UI::LeaderboardItemUIBase>> kept;
    for (const auto& [item, row] : _lbItems)
    {
        if (row)
        {
            kept.push_back(row);
        }
    }
    // The keys point to items of the leaderboard, so the old ones are dropped before the list is
    // gone through again.
    _lbItems.clear();
    int position = 0;
    const auto* player = leaderboard->CurrentPlayer();
    for (const auto* item : leaderboard->Items())
    {
        UI::LeaderboardItemUIBase* row = nullptr;
        if (!kept.empty())
        {
            row = kept.back().Get();
            kept.pop_back();
        }
        else
        {
            Node& copy = scoreItem->GetNode().Clone(scoresContent.Get());
            copy.SetActive(true);
            row = copy.GetComponent<UI::LeaderboardItemUIBase>();
        }
        // A reused row may have belonged to another item, so both its place and its content are
        // set anew.
        row->GetNode().SetSiblingIndex(position++);
        row->Setup(*item, player, nullptr, _playerDefName);
        _lbItems.emplace(item, row);
    }
    for (const auto& row : kept)
    {
        row->GetNode().Destroy();
    }
    if (leaderboardHandler)
    {
        leaderboardHandler->UpdateState();
    }
}

void BoardGameMainScreen::UpdateStrip()
{
    const auto& leaderboard = _eventInfo ? _eventInfo->Leaderboard() : nullptr;
    const auto* player = leaderboard ? leaderboard->CurrentPlayer() : nullptr;
    // `leaderboard` is captured by value because the animation may call this after UpdateStrip has
    // returned. The player is looked up again for the same reason.
    const auto setAll = [this, leaderboard] {
        const auto* current = leaderboard ? leaderboard->CurrentPlayer() : nullptr;
        for (const auto& [item, row] : _lbItems)
        {
            if (row)
            {
                row->Setup(*item, current, nullptr, _playerDefName);
            }
        }
        // Part of setAll, so the controls come back whether the strip was animated or set at once.
        RestoreControls();
    };
    // With no player, no change of rank or no handler there is no movement to show, and the rows
    // are set directly.
    if (!player || player->Rank() == _prevPlayerRank || !leaderboardHandler)
    {
        setAll();
        return;
    }
    // Going from rank 5 to rank 3 animates from position 4 to position 2. The rows get their new
    // content when the animation reports its end.
    leaderboardHandler->Animate(_prevPlayerRank - 1, player->Rank() - 1,
                                Callback<void(bool)>(this, [setAll](bool) { setAll(); }));
}

void BoardGameMainScreen::RestoreControls()
{
    // The flag is cleared in the same step as it is read, so a second call, such as the one from
    // _onDestroy, does not pop a state that belongs to others.
    if (std::exchange(controlsPushed, false))
    {
        AppGlobal::UserControlsPopState();
    }
}

void BoardGameMainScreen::OnClickBack()
{
    if (_eventInfo)
    {
        _eventInfo->Close();
    }
}

} // namespace Game::GameEvents::BoardGame
