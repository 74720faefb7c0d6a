// The token's move on the dice board: a throw paid with its total, the walk a step at a time, and what the
// reached tile, the laps and the bonuses pay.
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
#include "platform/core/block_pool.h"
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

constexpr float StepTime = 0.3f;
constexpr float HopTime = 0.15f;
constexpr float HopScale = 1.15f;
/// The names of the numbered sounds `stem`1 to `stem``Count`, made once, so that playing one makes no name.
template <std::size_t Count>
std::array<std::string, Count> NumberedSounds(const std::string& stem)
{
    std::array<std::string, Count> names;
    for (std::size_t index = 0; index < Count; ++index)
    {
        names[index] = stem + std::to_string(index + 1);
    }
    return names;
}

/// One of the numbered sounds, at random, as `Platform::Random::Range(1, Count + 1)` picks it.
template <std::size_t Count>
const std::string& RandomSound(const std::array<std::string, Count>& names)
{
    return names[static_cast<std::size_t>(Platform::Random::Range(1, static_cast<int>(Count) + 1) - 1)];
}

} // namespace

/// Where the board's moves write: the event's tickets and board state, the player's currencies, the boxes and the
/// tournament score.
class BoardGameMainScreen::MoveSink final : public IMoveSink
{
public:
    explicit MoveSink(BoardGameMainScreen& screen) : screen(screen) {}

    // The board's save, which always follows in the same transaction, saves the tickets with it.
    bool Pay() override { return screen._eventInfo && screen._eventInfo->TakeRollPrice(); }
    void Grant(const CurrencyValue& value) override
    {
        if (screen._currencyHelper)
        {
            screen._currencyHelper->ModifyCurrency(value.Currency, value.Value, screen._eventInfo->Name());
        }
    }
    void SaveBoard(const SerializableData& board) override
    {
        board.WriteText(screen._serializedData);
        screen._eventInfo->SetCustomContent(SerializableData::Key, screen._serializedData);
    }
    void QueueCollectionBox() override
    {
        if (auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>())
        {
            boxes->AddLootBox(Types::LootBoxes::LootBoxType::Cards1, screen._eventInfo->Name());
        }
    }
    void QueueScore(std::int64_t score) override
    {
        if (auto* runtime = screen._eventInfo->GameEventTournament())
        {
            const Ref<BoardGameMainScreen> self = &screen;
            runtime->PostRealScore(score, Callback<void(int)>(&screen, [self](int result) {
                                       if (result == -1 && self && !self->_destroyed && self->Active())
                                       {
                                           self->OnClickBack();
                                       }
                                   }));
        }
    }

private:
    BoardGameMainScreen& screen;
};

void BoardGameMainScreen::Roll(std::optional<int> steps)
{
    if (moving || !_eventInfo || _tiles.empty())
    {
        return;
    }
    // A throw paid before and not walked to its end is walked now, and costs nothing more.
    if (_serializableData.throwTotal > 0)
    {
        BeginMove(_serializableData.throwTotal, false);
        return;
    }
    const bool pay = !_flagFreeRoll;
    if (pay && _eventInfo->Tickets() < _eventInfo->RollPrice())
    {
        if (auto* windows = Container::TryGet<IWindowsManager>())
        {
            const std::string text = Locale() ? Locale()->GetString("NO_TICKETS") : "NO_TICKETS";
            windows->OpenWindow<Windows::Win1BtnDlg>({text, LocaleManager::Instance()->GetString("common", "BTN_OK")});
        }
        return;
    }
    // The price goes with the throw's total, in one transaction: however the move ends, it is walked from here to
    // that total, and neither paid twice nor taken back.
    const int total = steps ? std::clamp(*steps, 0, SerializableData::MaxThrowTotal) : Platform::Random::Range(2, 13);
    SerializableData thrown = _serializableData;
    thrown.freeroll = false;
    thrown.throwTotal = total;
    MoveSink sink(*this);
    if (!CommitThrow(pay, thrown, sink))
    {
        Platform::Console::Error("BoardGameMainScreen: the throw could not be paid");
        return;
    }
    _serializableData = thrown;
    _flagFreeRoll = false;
    ShowTickets();
    ShowRollCost();
    BeginMove(total, !steps);
}

void BoardGameMainScreen::BeginMove(int total, bool throwDice)
{
    moving = true;
    moveBackwards = _flagMoveBack;
    moveStart = _serializableData;
    AppGlobal::UserControlsPushState();
    AppGlobal::SetUserControlsEnabled(false);
    controlsPushed = true;
    _points = 0;
    if (!throwDice || !dice)
    {
        MoveMarker(total);
        return;
    }
    dice->Clear();
    dice->Roll(total, Callback<void(int)>(this, &BoardGameMainScreen::MoveMarker));
    static const auto rollSounds = NumberedSounds<4>("event_boardgame_ms:roll");
    PlaySound(RandomSound(rollSounds));
}

void BoardGameMainScreen::MoveMarker(int steps)
{
    if (steps < 1)
    {
        OnMoveEnd(false);
        return;
    }
    AnimSteps(steps);
}

void BoardGameMainScreen::AnimSteps(int steps)
{
    const int count = static_cast<int>(_tiles.size());
    const int next = NextIndex(_tokenPos, count, moveBackwards);
    SetTokenDirecton(_tokenPos, next);
    _tokenPos = next;
    if (!tokenRt || !_tokenParentRt || !_tiles[next])
    {
        OnStepDone(steps, false);
        return;
    }
    Node* token = &tokenRt->GetNode();
    const Vector3 centre = _tokenParentRt->InverseTransformPoint(_tiles[next]->GetCenterPosition());
    const Vector3 target(centre.XY(), token->LocalPosition().z);
    auto* handler = AnimationHandler();
    handler->RegisterEx(
        Tween::MoveLocal(token, target, StepTime).Ease(Ease::InOutSine),
        OrvelEngine::AnimationCallback(this, [this, steps](int, bool forced) { OnStepDone(steps, forced); }));
    handler->RegisterEx(Tween::Scale(token, HopScale, HopTime).Ease(Ease::InOutCubic).PingPong(1));
    static const auto moveSounds = NumberedSounds<8>("event_boardgame_ms:move");
    PlaySound(RandomSound(moveSounds));
}

void BoardGameMainScreen::ReserveStepBlocks() const
{
    // Counted as if all that a throw of the most steps starts were alive at once, whatever the popups' lives and the
    // sounds' lengths: the throw before may still have some of its own alive as the next one walks.
    constexpr int StepThings = SerializableData::MaxThrowTotal;
    // A step runs its walk and its hop, which end together, as the next step starts its own.
    int blocks = 2 * 2;
    if (rewardsAnimator)
    {
        // A step's score popup, besides a move's lap bonus and what its tile grants.
        blocks += (StepThings + 2) * RewardsAnimator::TweensPerPopup;
    }
    // A sound plays in a routine of its own, its state and its frame, until it has rung out: the step sounds, the
    // dice's rattle and a bonus. The frames are of the tweens' size in the optimised build, so one list serves all.
    constexpr int BlocksPerSound = 2;
    blocks += (StepThings + 2) * BlocksPerSound;
    Platform::BlockPool::Reserve(Tween::StateBlockBytes(), static_cast<std::size_t>(blocks));
}

Vector2 BoardGameMainScreen::TileScreenPoint(const BoardGameTile& tile) const
{
    return canvas ? OrvelEngine::Utils::CanvasToScreenPoint(tile.GetCenterPosition().XY(), *canvas).XY() : Vector2{};
}

void BoardGameMainScreen::OnStepDone(int steps, bool forced)
{
    if (forced)
    {
        OnMoveEnd(true);
        return;
    }
    if (!moveBackwards)
    {
        _points += _pointsForStep;
        const BoardGameTile* tile = _tiles[_tokenPos].Get();
        if (rewardsAnimator && tile)
        {
            const Vector2 at = TileScreenPoint(*tile);
            rewardsAnimator->ThrowCustom(RewardsAnimator::Templates::Local, at.x, at.y, "score_icon",
                                         std::int64_t{_pointsForStep}, std::nullopt, SceneName(),
                                         OrvelEngine::ResourceSystem::ResourceType::UISprite);
        }
        if (tile && tile == _startTile.Get())
        {
            if (rewardsAnimator)
            {
                rewardsAnimator->StoreLastObject();
            }
            ++_serializableData.lapCounter;
            UpdateLapsText();
        }
    }
    if (steps - 1 < 1)
    {
        OnMoveEnd(false);
        return;
    }
    AnimSteps(steps - 1);
}

void BoardGameMainScreen::OnMoveEnd(bool forced)
{
    moving = false;
    if (forced)
    {
        // The throw stays paid and stored: the board goes back to where the move began, and the next throw or start
        // walks it again to its total.
        _serializableData = moveStart;
        _tokenPos = std::max(_serializableData.pos, 0);
        ShowRollCost();
        RestoreControls();
        return;
    }
    MoveOutcome outcome;
    const std::optional<int> bonus = moveBackwards ? EndBackwardsMove() : ScoreReachedTile(outcome);
    // The bonus changes the flags that the saved board carries.
    if (bonus)
    {
        HandleBonus(*bonus);
    }
    if (outcome.grant)
    {
        UseUpBoost();
    }
    _serializableData.pos = _tokenPos;
    _serializableData.freeroll = _flagFreeRoll;
    _serializableData.throwTotal = 0;
    outcome.board = _serializableData;

    MoveSink sink(*this);
    if (!CommitMove(outcome, sink))
    {
        Platform::Console::Error("BoardGameMainScreen: the move could not be saved; it waits for the next throw");
        _serializableData = moveStart;
        _tokenPos = std::max(_serializableData.pos, 0);
        _flagFreeRoll = _serializableData.freeroll;
        PlaceToken();
        ShowRollCost();
        RestoreControls();
        return;
    }
    ShowTickets();
    ShowRollCost();
    UpdateTokenDirection();
    ShowMoveOutcome(outcome);
    if (moveBackwards || !outcome.points)
    {
        RestoreControls();
        return;
    }
    PostToStrip();
}

std::optional<int> BoardGameMainScreen::EndBackwardsMove()
{
    SetAllInactive(false);
    _flagMoveBack = false;
    return std::nullopt;
}

std::optional<int> BoardGameMainScreen::ScoreReachedTile(MoveOutcome& outcome)
{
    if (TakeLapBonus(_serializableData, _lapsSettings))
    {
        _points += _pointsForLaps;
        if (rewardsAnimator)
        {
            const std::string caption = Locale() ? Locale()->GetString("LAPS_BONUS") : "LAPS_BONUS";
            rewardsAnimator->ThrowCustom(RewardsAnimator::Templates::Info, _startTilePos.x, _startTilePos.y,
                                         "score_icon", std::int64_t{_pointsForLaps}, caption, SceneName(),
                                         OrvelEngine::ResourceSystem::ResourceType::UISprite,
                                         Callback<void(bool)>(this, [this](bool forcedEnd) {
                                             if (!forcedEnd)
                                             {
                                                 UpdateLapsText();
                                             }
                                         }));
            rewardsAnimator->SetLastObjectAfterStored();
        }
    }
    outcome.points = _points;
    BoardGameTile* reached = _tiles[_tokenPos].Get();
    if (auto* tileBonus = dynamic_cast<TileBonus*>(reached))
    {
        outcome.collectionBox = tileBonus->bonusType == BonusType::CollectionItem;
        return static_cast<int>(tileBonus->bonusType);
    }
    if (auto* currency = dynamic_cast<TileCurrency*>(reached))
    {
        CurrencyValue amount = currency->Reward();
        if (_tilesBoost)
        {
            amount.Value *= _boostMult;
        }
        outcome.grant = amount;
    }
    else if (reached && reached->GetTileType() != TileType::Start && reached->GetTileType() != TileType::Empty)
    {
        Platform::Console::Error(
            Platform::Format("Handler for tiles '{0}' is not implemented!", reached->GetTileType()));
    }
    return std::nullopt;
}

void BoardGameMainScreen::UseUpBoost()
{
    _tilesBoost = false;
    _serializableData.boost = false;
    for (const auto& tile : _tiles)
    {
        if (auto* currency = dynamic_cast<TileCurrency*>(tile.Get()))
        {
            currency->SetBoosted(false);
        }
    }
}

void BoardGameMainScreen::ShowMoveOutcome(const MoveOutcome& outcome)
{
    if (outcome.grant)
    {
        if (rewardsAnimator)
        {
            rewardsAnimator->ThrowCurrency(*outcome.grant);
        }
        PlaySound("event_boardgame_ms:bonus");
    }
    if (outcome.collectionBox)
    {
        if (auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>())
        {
            boxes->OpenLootBoxes();
        }
    }
}

void BoardGameMainScreen::PostToStrip()
{
    const auto& leaderboard = _eventInfo->Leaderboard();
    if (!leaderboard || !leaderboard->CurrentPlayer())
    {
        RestoreControls();
        return;
    }
    _prevPlayerRank = leaderboard->CurrentPlayer()->Rank();
    leaderboard->PostScore(_points, false);
    UpdateStrip();
}

void BoardGameMainScreen::HandleBonus(int bonus)
{
    switch (static_cast<BonusType>(bonus))
    {
    case BonusType::CollectionItem:
        // The box is queued with the rest of the move and opened once the move is saved.
        return;
    case BonusType::FreeRoll:
        _flagFreeRoll = true;
        PlaySound("event_boardgame_ms:bonus");
        return;
    case BonusType::CurrencyBoost:
        _tilesBoost = true;
        _serializableData.boost = true;
        for (const auto& tile : _tiles)
        {
            if (auto* currency = dynamic_cast<TileCurrency*>(tile.Get()))
            {
                currency->SetBoosted(true);
            }
        }
        PlaySound("event_boardgame_ms:bonus");
        return;
    case BonusType::RollBack:
        SetAllInactive(true);
        _flagMoveBack = true;
        PlaySound("event_boardgame_ms:bonus_reverse");
        return;
    }
    Platform::Console::Error(Platform::Format("Handler for bonus '{0}' is not implemented!", bonus));
}

} // namespace Game::GameEvents::BoardGame
