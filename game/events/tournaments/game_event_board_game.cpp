/*
 * Runs the dice board game's event: the runtime class reacts to points, buttons and windows, while
 * the info class keeps the tickets, the match checks and the leaderboard. Points gather in the
 * score helper until the player joins; `OnJoined` turns them into tickets, and later points become
 * tickets directly. Opening a started event goes through `ConnectToTournament`, whose routine
 * refreshes or enters the match, sends waiting scores and fetches the leaderboard before it
 * reports a state. Routines can outlive their object, so they hold a `Ref` to it and test it after
 * each wait. Ticket changes that belong with other writes must share their transaction.
 */
#include "game/events/tournaments/game_event_board_game.h"

#include "engine/core/i_app_main.h"
#include "game/economy/currency_helper.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Game::GameEvents
{

using OrvelEngine::GameOn::Tournaments::ApiErrorCode;

const std::string& GameEventBoardGame::CurrencyIconName() const
{
    static const std::string icon = "ticket_icon2";
    return icon;
}

void GameEventBoardGame::PostScore(std::int64_t score, Callback<void(int)> onFinish)
{
    if (!info)
    {
        return;
    }
    SendScoreHelper& helper = ScoreHelper();
    // The helper holds a score only until `OnJoined` marks it sent, so an empty one tells that the
    // player has joined.
    if (!helper.Score())
    {
        // Joined: the merge board's points are tickets now.
        info->AddTickets(static_cast<int>(score));
        return;
    }
    bool reached = false;
    {
        // The new score and its saving form one transaction, which ends before the flag is set and
        // `onFinish` runs.
        const OrvelEngine::TransactionScope transaction;
        reached = helper.AddScore(score);
        SaveScore();
    }
    if (reached)
    {
        // Only ever raised here: points that reach nothing new leave an earlier, still unshown
        // window due.
        isTournamentWindowAvailable = true;
    }
    onFinish(reached ? 1 : 0);
}

void GameEventBoardGame::PostRealScore(std::int64_t score, Callback<void(int)> onFinish)
{
    StartRoutine(this, SubmitRealScore(score, std::move(onFinish)));
}

Routine<> GameEventBoardGame::SubmitRealScore(std::int64_t score, Callback<void(int)> onFinish)
{
    // The object may be gone when a wait ends. No member may be touched after a `co_await` before
    // this reference is tested.
    const Ref<GameEventBoardGame> self(this);
    IMatch* match = info ? info->GetMatch() : nullptr;
    // Without a tournament manager the answer is 0, not -1: this does not count as the end of the
    // tournament.
    if (!_tournamentManager)
    {
        onFinish(0);
        co_return;
    }
    // A match that a refresh has found closed, or that is gone, takes no points: the tournament is over for the board
    // as when the service refuses them, rather than throws going on for points that reach no one.
    const bool closed = !match || !match->CanEnter();
    auto answer = co_await _tournamentManager->SubmitScore(match ? SharedFrom(match) : nullptr, score);
    if (!self)
    {
        co_return;
    }
    if (closed)
    {
        // Refused without a request, it is told a frame later, as an answer is: not inside the action that posted it.
        co_await Platform::NextFrame();
        if (!self)
        {
            co_return;
        }
    }
    // Only a closed match or the service's `EnterTournamentError` ends the run. Any other failure,
    // a lost connection for example, falls through to 0 and the board goes on.
    if (closed || (!answer.Success() && answer.ApiErrorCode() == ApiErrorCode::EnterTournamentError))
    {
        if (info)
        {
            // The timer is stopped before the caller hears -1, so its callback already finds the
            // run ended on this side.
            info->StopEventTimer();
        }
        onFinish(-1);
        co_return;
    }
    onFinish(0);
}

// The state decides what the button does: an active event offers the join window, a started one
// connects first and opens its screen only on success. An inactive one is logged as an error.
void GameEventBoardGame::OnMainButtonClickAction()
{
    if (!info)
    {
        return;
    }
    switch (info->State())
    {
    case EventState::Active:
        OpenJoinWindow();
        return;
    case EventState::Started: {
        OrvelEngine::Windows::WindowAbstract* waiting = nullptr;
        if (auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>())
        {
            waiting = windows->OpenWindow("WinWaiting",
                                          {Value(LocaleManager::Instance()->GetString("common", "TRANSACTION_WAIT"))});
        }
        // The window can be closed and destroyed before the answer comes, so the callback keeps a
        // reference it can test and not the bare pointer. It is empty when there is no windows
        // manager.
        const Ref<OrvelEngine::Windows::WindowAbstract> held(waiting);
        info->ConnectToTournament({this, [this, held](SearchTournamentState state) {
                                       if (held && !held->IsClosing())
                                       {
                                           held->Close();
                                       }
                                       // Without its script helper the runtime can show nothing,
                                       // so the answer is dropped once the waiting window is
                                       // closed.
                                       if (!luaHelper)
                                       {
                                           return;
                                       }
                                       switch (state)
                                       {
                                       case SearchTournamentState::TournamentNotFound:
                                       case SearchTournamentState::TournamentFinished:
                                           // A missing or finished tournament ends the run, while
                                           // a network error only shows a message and lets the
                                           // player try again.
                                           info->StopEventTimer();
                                           break;
                                       case SearchTournamentState::NetworkError:
                                           ShowConnectionError();
                                           break;
                                       case SearchTournamentState::Success:
                                           SwitchToEventMainScreen();
                                           break;
                                       }
                                   }});
        return;
    }
    case EventState::Inactive:
        break;
    }
    ConsoleLogger().ErrorFormat("{0}: '{1}' state is '{2}'!", "GameEventBoardGame", Name(),
                                OrvelEngine::GameEvents::EventStateName(info->State()));
}

void GameEventBoardGame::SwitchToEventMainScreen()
{
    // An empty result from the script counts as false. The open event is raised only after the
    // script confirms the switch, so listeners do not hear of a screen that never opened.
    if (luaHelper && luaHelper->CallFunction<bool>("extern_SwitchToEventMainScreen").value_or(false) && info)
    {
        info->RaiseOpenEvent();
    }
}

void GameEventBoardGame::Connect(std::function<void(SearchTournamentState)> done)
{
    if (info)
    {
        info->ConnectToTournament({this, [done](SearchTournamentState state) { done(state); }});
    }
}

void GameEventBoardGame::OnJoined(OrvelEngine::Windows::WindowAbstract& window)
{
    {
        // The start, the tickets and the sender's sent mark are one write: after a kill between, the points would
        // stay in the sender for good, or be paid twice.
        const OrvelEngine::TransactionScope transaction;
        // When the start fails, the points stay in the helper and the join window stays open.
        if (!info->Start())
        {
            return;
        }
        SendScoreHelper& helper = ScoreHelper();
        // With 150 points gathered, the player gets 150 tickets and the helper is marked sent.
        // From then on `PostScore` finds no score and adds tickets itself.
        if (helper.Score())
        {
            info->AddTickets(static_cast<int>(*helper.Score()));
            helper.ScoreSent();
            SaveScore();
        }
    }
    // The window and the screen change wait until the transaction above has ended.
    window.Close();
    SwitchToEventMainScreen();
}

void GameEventBoardGame::Close()
{
    if (luaHelper && luaHelper->CallFunction<bool>("extern_SwitchToGameMainScreen").value_or(false) && info)
    {
        info->RaiseCloseEvent();
    }
}

void GameEventBoardGame::OnTimeFinished()
{
    const auto* manager = Container::TryGet<IGameEventsManager>();
    // The screen is switched only when this event is the open one; otherwise just the hook runs.
    // The cast compares the addresses of the same base part, which under virtual inheritance can
    // differ from the address of the info itself.
    if (info && manager && manager->CurrentEventInfo() == static_cast<IStandaloneGameEventInfo*>(info))
    {
        if (!luaHelper || !luaHelper->CallFunction<bool>("extern_SwitchToGameMainScreen").value_or(false))
        {
            // When the script does not confirm the switch, neither the close event nor the hook
            // follows.
            return;
        }
        info->RaiseCloseEvent();
    }
    CallHook("extern_OnTimeFinished");
}

void GameEventBoardGame::Describe(Platform::Type<GameEventBoardGame>& type)
{
    type.Base<IGameEventBoardGame>();
}

const std::map<std::string, std::string>& GameEventBoardGameInfo::Backgrounds()
{
    static const std::map<std::string, std::string> backs{
        {"bank", "event_boardgame_backs:main_screen_blur"},
        {"game_screen", "event_boardgame_backs:main_screen"},
    };
    return backs;
}

std::unique_ptr<RemoteConfigJson<TournamentSettings>> GameEventBoardGameInfo::CreateRemoteSettings()
{
    return TournamentSettings::CreateRemoteSettings(TournamentSettings::BoardGameKey, TournamentSettings(0, 120));
}

// Both values are required. They are read into locals first, so a missing one throws before either
// ticket field is changed.
void GameEventBoardGameInfo::InitializeValues(const LuaTable& data)
{
    GameEventTournamentInfoAbstract::InitializeValues(data);
    const std::optional<int> start = OrvelEngine::LuaScriptHelper::TryGetTableValue<int>(data, Value("Tickets"));
    if (!start)
    {
        throw std::runtime_error("Unable to get 'Tickets'!");
    }
    const std::optional<int> price = OrvelEngine::LuaScriptHelper::TryGetTableValue<int>(data, Value("RollPrice"));
    if (!price)
    {
        throw std::runtime_error("Unable to get 'RollPrice'!");
    }
    _startTickets = *start;
    rollPrice = *price;
}

bool GameEventBoardGameInfo::Initialize(const std::string& eventName, const LuaTable& data)
{
    // Fetched before the state is looked at, because `SubscribeFocus` does nothing without it.
    appMain = Container::TryGet<OrvelEngine::IAppMain>();
    if (!GameEventTournamentInfoAbstract::Initialize(eventName, data))
    {
        return false;
    }
    // A run that is already started after loading does not pass through `Start` again, so it
    // subscribes to focus changes here.
    if (State() == EventState::Started)
    {
        SubscribeFocus();
    }
    return true;
}

void GameEventBoardGameInfo::MapJson(JsonMapper& json)
{
    GameEventTournamentInfoAbstract::MapJson(json);
    json.Member("_tickets", _tickets);
    if (json.IsReading())
    {
        // Tickets are earned and bought, never owed: a damaged save's negative count would swallow the next ones.
        _tickets = std::max(_tickets, 0);
    }
}

void GameEventBoardGameInfo::Activate()
{
    // Only a new run gets the starting tickets. Activating an event that is not inactive keeps the
    // tickets the player has. The state is read before the base class activates.
    if (State() == EventState::Inactive)
    {
        SetIsNew(true);
        _tickets = _startTickets;
        // The minimum time makes both checks due at once, so nothing fetched for an earlier run
        // delays the first connect.
        _nextMatchCheckTime = DateTime::MinValue();
        _nextLbUpdateTime = DateTime::MinValue();
    }
    GameEventTournamentInfoAbstract::Activate();
}

bool GameEventBoardGameInfo::Start()
{
    SubscribeFocus();
    return GameEventTournamentInfoAbstract::Start();
}

void GameEventBoardGameInfo::Stop()
{
    UnsubscribeFocus();
    GameEventTournamentInfoAbstract::Stop();
}

void GameEventBoardGameInfo::Dispose(bool disposing)
{
    // The listener must go before the object does, or the application would go on calling it.
    UnsubscribeFocus();
    GameEventTournamentInfoAbstract::Dispose(disposing);
}

void GameEventBoardGameInfo::SubscribeFocus()
{
    // The flag keeps the listener single, since both `Initialize` and `Start` may come here.
    if (!_onFocusSubscribed && appMain)
    {
        appMain->OnApplicationFocusEvent.AddListener(this, &GameEventBoardGameInfo::OnFocus);
        _onFocusSubscribed = true;
    }
}

void GameEventBoardGameInfo::UnsubscribeFocus()
{
    if (_onFocusSubscribed && appMain)
    {
        appMain->OnApplicationFocusEvent.RemoveListener(this, &GameEventBoardGameInfo::OnFocus);
    }
    _onFocusSubscribed = false;
}

// Coming back to the application makes the match and the leaderboard due again. Nothing is
// requested here; the next `ConnectToTournament` does it.
void GameEventBoardGameInfo::OnFocus(bool focused)
{
    if (focused)
    {
        _nextMatchCheckTime = DateTime::MinValue();
        _nextLbUpdateTime = DateTime::MinValue();
    }
}

// `reward` is dereferenced unchecked whenever a currency helper exists, so callers must pass one
// that is not null.
void GameEventBoardGameInfo::GrantPrize(std::shared_ptr<Types::Reward> reward)
{
    if (auto* currencies = Container::TryGet<Helpers::ICurrencyHelper>())
    {
        currencies->Reward(*reward);
    }
}

void GameEventBoardGameInfo::Close()
{
    if (GameEventBoardGame* event = ExistingRuntime())
    {
        event->Close();
        return;
    }
    ConsoleLogger().Error(std::string(ClassName()) + ": Game event wasn't created!");
}

// The sum is made in 64 bits and then clamped: 2147483647 tickets plus 5 stay 2147483647.
void GameEventBoardGameInfo::AddTickets(int value)
{
    // Without wrapping: a damaged save may hold a count that no further ticket fits.
    _tickets = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{_tickets} + value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Serialize();
}

bool GameEventBoardGameInfo::Pay()
{
    if (!TakeRollPrice())
    {
        return false;
    }
    // Saved only when tickets were taken; a refused payment writes nothing.
    Serialize();
    return true;
}

bool GameEventBoardGameInfo::TakeRollPrice()
{
    // An exact amount is enough: at a price of 10, 10 tickets leave 0, while 9 are refused and
    // stay 9.
    if (_tickets < rollPrice)
    {
        return false;
    }
    _tickets -= rollPrice;
    return true;
}

std::optional<std::string> GameEventBoardGameInfo::TryGetBackResourceKey(const std::string& backId) const
{
    if (const auto found = Backgrounds().find(backId); found != Backgrounds().end())
    {
        return found->second;
    }
    ConsoleLogger().Error("GameEventBoardGameInfo.TryGetBackResourceKey. Back '" + backId + "' is not found");
    return std::nullopt;
}

void GameEventBoardGameInfo::ConnectToTournament(Callback<void(SearchTournamentState)> done)
{
    StartRoutine(this, ConnectAsync(std::move(done)));
}

// Works in three steps: make sure there is a match that can be entered, send the scores still
// waiting, then fetch the leaderboard. Every step that fails reports its state and ends the
// routine, and `done` is not called once the info is gone.
Routine<> GameEventBoardGameInfo::ConnectAsync(Callback<void(SearchTournamentState)> done)
{
    const Ref<GameEventBoardGameInfo> self(this);
    if (!_tournamentManager)
    {
        done(SearchTournamentState::NetworkError);
        co_return;
    }
    IMatch* match = GetMatch();
    if (match)
    {
        if (Clock::UtcNow() >= _nextMatchCheckTime)
        {
            // Cleared before the request and set again only after success, so a failed or
            // abandoned refresh leaves the check due for the next connect.
            _nextMatchCheckTime = DateTime::MinValue();
            auto updated = co_await _tournamentManager->UpdateMatch(SharedFrom(match));
            if (!self)
            {
                co_return;
            }
            // A successful answer may still carry no content or a null match; both are treated as
            // a network error.
            if (!updated.Success() || !updated.Content() || !*updated.Content())
            {
                done(SearchTournamentState::NetworkError);
                co_return;
            }
            if (!(*updated.Content())->CanEnter())
            {
                // Before the join, a closed match of a tournament other than the run's is an earlier run's, stored
                // by an entry whose run never started. Kept, it would end every later run at its join; the run's own
                // tournament is entered in its place.
                if (State() != EventState::Active || match->DateEnd() == _tournamentEndTime)
                {
                    done(SearchTournamentState::TournamentFinished);
                    co_return;
                }
                _tournamentManager->FinishMatch(match);
                // Null sends the routine into the entry below, as if there had been no stored
                // match.
                match = nullptr;
            }
            else
            {
                match = updated.Content()->get();
            }
        }
    }
    if (!match)
    {
        const SearchTournamentState entered = co_await Runtime().EnterTournament();
        if (!self)
        {
            co_return;
        }
        if (entered != SearchTournamentState::Success)
        {
            done(entered);
            co_return;
        }
        // The entry reports only a state, so the match itself is read again from the info. Success
        // without a match counts as not found.
        match = GetMatch();
        if (!match)
        {
            done(SearchTournamentState::TournamentNotFound);
            co_return;
        }
    }
    _nextMatchCheckTime = Clock::UtcNow() + _matchUpdatePeriod;
    // A leaderboard fetched within the last `_lbUpdatePeriod` is used again, and waiting scores
    // are not sent on this path either.
    if (leaderboard && Clock::UtcNow() < _nextLbUpdateTime)
    {
        done(SearchTournamentState::Success);
        co_return;
    }
    _nextLbUpdateTime = DateTime::MinValue();
    // Shared ownership keeps the match alive through the waits below, even if it is replaced
    // meanwhile.
    const std::shared_ptr<IMatch> held = SharedFrom(match);
    // Waiting scores go out before the fetch, so that the leaderboard can already count them. If
    // sending fails, no leaderboard is fetched.
    if (_tournamentManager->HasScoreForSubmit(match))
    {
        auto submitted = co_await _tournamentManager->SubmitAllScores(held);
        if (!self)
        {
            co_return;
        }
        if (!submitted.Success())
        {
            done(SearchTournamentState::NetworkError);
            co_return;
        }
    }
    auto board = co_await _tournamentManager->GetLeaderboard(held, 100);
    if (!self)
    {
        co_return;
    }
    if (!board.Success() || !board.Content() || !*board.Content())
    {
        done(SearchTournamentState::NetworkError);
        co_return;
    }
    // Replaced only by a complete answer: after a failed fetch the previous leaderboard is still
    // there to show.
    leaderboard = *board.Content();
    _nextLbUpdateTime = Clock::UtcNow() + _lbUpdatePeriod;
    done(SearchTournamentState::Success);
}

void GameEventBoardGameInfo::Describe(Platform::Type<GameEventBoardGameInfo>& type)
{
    type.Base<IGameEventBoardGameInfo>();
}

} // namespace Game::GameEvents
