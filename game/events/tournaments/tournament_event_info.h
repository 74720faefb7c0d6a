#pragma once

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/time/service_clock.h"
#include "engine/core/time/time_service.h"
#include "engine/events/game_event_info_abstract.h"
#include "engine/online/network_reachability_service.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/tournaments/tournament_manager.h"
#include "game/economy/player_game.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/events/tournaments/tournament_clock.h"
#include "game/tournaments/tournament_settings.h"
#include "platform/json/json_mapper.h"
#include "platform/math/scalar.h"
#include "platform/objects/waits.h"
#include "platform/routines/routine.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Game::GameEvents
{

/// What the merge tournament's info and the board game's share: availability while a live tournament of the info's
/// name exists on the service, a timer that runs to that tournament's end by the service's clock, the check at the
/// end that the tournament really is over, and the finish that grants the prize. `TRuntime` is the runtime class.
template <class TInterface, class TRuntime, class TReward>
class GameEventTournamentInfoAbstract : public OrvelEngine::GameEvents::GameEventInfoAbstract<GameEventType>,
                                        public virtual TInterface
{
public:
    using EventState = OrvelEngine::GameEvents::EventState;
    using IMatch = OrvelEngine::GameOn::Tournaments::IMatch;

    GameEventTournamentInfoAbstract() = default;

    bool IsAvailable() const override
    {
        if (Disabled())
        {
            return false;
        }
        return State() != EventState::Inactive || _tournamentEndTime > 0;
    }
    bool Single() const override { return false; }
    TimeSpan Duration() const override { return duration; }
    TimeSpan CoolDown() const override { return {}; }
    TimeSpan CurTime() const override
    {
        if (State() == EventState::Inactive)
        {
            return {};
        }
        if (State() == EventState::Started)
        {
            const IMatch* match = GetMatch();
            if (!match || !match->CanEnter())
            {
                return {};
            }
        }
        if (!IsTimerActive())
        {
            return {};
        }
        return const_cast<GameEventTournamentInfoAbstract*>(this)->HoldToServiceEnd();
    }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return &Runtime(); }
    TRuntime* GameEventTournament() const override { return &Runtime(); }
    const std::string& TournamentType() const override { return Name(); }
    /// Milliseconds since 1970 UTC of the tournament found; 0 when none is known.
    std::int64_t TournamentEndTime() const { return _tournamentEndTime; }

    IMatch* GetMatch() const override
    {
        if (!_tournamentManager || (!MatchInEveryState() && State() != EventState::Started))
        {
            return nullptr;
        }
        return _tournamentManager->GetMatch(TournamentType());
    }

    bool Initialize(const std::string& eventName, const LuaTable& data) override
    {
        _tournamentManager = Container::TryGet<OrvelEngine::GameOn::Tournaments::ITournamentManager>();
        _player = Container::TryGet<IPlayerGame>();
        _timeService = MakeTournamentClock();
        _networkConnectController = std::make_shared<OrvelEngine::Services::NetworkConnectController>();
        _remoteSettings = CreateSettings();
        return GameEventInfoAbstract::Initialize(eventName, data);
    }

    void Activate() override
    {
        GameEventInfoAbstract::Activate();
        SetupTimer();
        Runtime().Activate();
    }

    void Stop() override
    {
        if (State() != EventState::Active)
        {
            StateError("Stop");
            return;
        }
        _tournamentEndTime = 0;
        GameEventInfoAbstract::Stop();
    }

    void OnMainButtonClickAction() override { Runtime().OnMainButtonClickAction(); }

    void FinishTournament(std::shared_ptr<TReward> reward, std::function<void()> continueAction) override
    {
        // The time-out can reach the script twice for one ending; only the first may pay.
        if (State() != EventState::Started)
        {
            Logger().ErrorFormat("FinishTournament: Game event '{0}' has '{1}' state!", Name(),
                                 OrvelEngine::GameEvents::EventStateName(State()));
        }
        else
        {
            // The prize, the match's removal and the completion are one write: a kill between would pay again.
            const OrvelEngine::TransactionScope transaction;
            if (reward)
            {
                GrantPrize(std::move(reward));
            }
            if (_tournamentManager)
            {
                _tournamentManager->FinishMatch(GetMatch());
            }
            _tournamentEndTime = 0;
            Complete();
        }
        if (continueAction)
        {
            continueAction();
        }
    }

    void StopEventTimer() override
    {
        StopTimer();
        OnTimerFinish();
    }

    void CheckTournamentAvailability() override
    {
        if (State() != EventState::Inactive || _checkAvailabilityInProgress || !_tournamentManager || !_remoteSettings)
        {
            return;
        }
        const TournamentSettings& settings = _remoteSettings->Value();
        if (!settings.Active() || !_player || _player->Level() < settings.StartLevel)
        {
            return;
        }
        _checkAvailabilityInProgress = true;
        _networkConnectController->ExecuteWhenNetworkConnected(
            {this, [this] { StartRoutine(this, AvailabilityRequest()); }});
    }

    bool IsTimerActive() const override { return EventTimer() && EventTimer()->IsActive(); }

    void SyncTimer(std::function<void()> stopAction, std::function<void(bool)> done) override
    {
        StartRoutine(this, ReportSync(std::move(stopAction), std::move(done)));
    }

    /// The remote settings this info follows.
    const RemoteConfigJson<TournamentSettings>* RemoteSettings() const { return _remoteSettings.get(); }

protected:
    /// The board game's match counts in every state; the merge tournament's only once the player has joined.
    virtual bool MatchInEveryState() const { return false; }
    /// Attempts at the end's synchronisation before giving up.
    virtual int SyncAttempts() const { return 3; }
    virtual std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateSettings() const = 0;
    virtual void GrantPrize(std::shared_ptr<TReward> reward) = 0;

    const ConsoleLogger& Logger() const
    {
        if (!logger)
        {
            logger.emplace(ClassName());
        }
        return *logger;
    }

    TRuntime& Runtime() const
    {
        if (!_gameEvent)
        {
            _gameEvent = std::make_shared<TRuntime>();
            // The object is kept even when its script does not load.
            _gameEvent->Initialize(OrvelEngine::Utils::PathCombine(OrvelEngine::AppPaths::LuaScripts(),
                                                                   GameEventsConstants::ScriptsFolder, Name()),
                                   const_cast<GameEventTournamentInfoAbstract&>(*this));
        }
        return *_gameEvent;
    }

    /// Null until something asked for the runtime.
    TRuntime* ExistingRuntime() const { return _gameEvent.get(); }

    void MapJson(JsonMapper& json) override
    {
        GameEventInfoAbstract::MapJson(json);
        json.Member("_tournamentEndTime", _tournamentEndTime);
    }

    /// A runtime made already keeps what it read of the record; one made later reads the record as it is.
    void OnSavedReadBack() override
    {
        if (TRuntime* runtime = ExistingRuntime())
        {
            runtime->ReadBackContent();
        }
    }

    void InitializeTimer() override
    {
        if ((State() == EventState::Active || State() == EventState::Started) && !IsTimerActive())
        {
            OnTimerFinish();
        }
    }

    void SetupTimer() override
    {
        if (State() == EventState::Active)
        {
            StartTimerFor(duration);
        }
    }

    /// The service's time: `answered` when its clock answered (1 or more), else the service's clock as last seen.
    std::int64_t ServiceNowMs(std::int64_t answered) { return _serviceClock->Observe(answered); }

    /// The milliseconds from `now` to the tournament's end. An end too far from now for the difference to be counted,
    /// as a broken service may send, is long past or far ahead rather than wrapped round to the other.
    std::int64_t LeftUntilEnd(std::int64_t now) const { return Platform::SaturatingSub(_tournamentEndTime, now); }

    /// The time left. The timer counts by the device's clock, the tournament ends by the service's: a device clock set
    /// back since the timer began leaves more on the timer than the service's clock leaves until the end, as much more
    /// as the clock went back. Once the service's clock is known, no more than it leaves is shown, and when it leaves
    /// nothing the timer runs out now, so that the end comes; the timer itself is kept, so a clock put right again
    /// counts on as before. A clock set ahead runs the timer out early, and the time-out asks the service again.
    TimeSpan HoldToServiceEnd()
    {
        const TimeSpan remains = EventTimer()->GetTimeRemains();
        if (_tournamentEndTime < 1 || !_serviceClock->Known())
        {
            return remains;
        }
        const std::int64_t left = std::max<std::int64_t>(LeftUntilEnd(_serviceClock->NowMs()), 0);
        if (remains.TotalMilliseconds() <= static_cast<double>(left) + 2000.0)
        {
            return remains;
        }
        if (left == 0)
        {
            const OrvelEngine::TransactionScope transaction;
            StopTimer();
            StartTimerFor({});
            return EventTimer()->GetTimeRemains();
        }
        return TimeSpan::FromMilliseconds(static_cast<double>(left));
    }

    /// The base's timer set-up, rounded up to whole seconds: under a second left must not start the timer for 0,
    /// which would run it for its whole stored period again.
    void StartTimerFor(TimeSpan span)
    {
        SetFinishTime(Clock::UtcNow() + span);
        const double seconds = std::ceil(span.TotalSeconds());
        EventTimer()->Start(static_cast<int>(std::clamp(seconds, 1.0, 2147483647.0)));
    }

    /// Keeps the finish handler attached, so that a restart by `SyncTimer` reports here again.
    void StopTimer() override
    {
        if (EventTimer())
        {
            EventTimer()->Stop();
        }
    }

    void OnTimerFinish() override
    {
        switch (State())
        {
        case EventState::Started:
            _networkConnectController->ExecuteWhenNetworkConnected(
                {this, [this] { StartRoutine(this, EndSynchronisation()); }});
            break;
        case EventState::Active:
            Stop();
            break;
        case EventState::Inactive:
            break;
        }
    }

    /// The framework's time-out: the runtime's, then the timer-finish event.
    void BaseTimeOut() { GameEventInfoAbstract::OnTimerFinish(); }

    void DestroyGameEventObject() override
    {
        if (_networkConnectController)
        {
            _networkConnectController->Destroy();
        }
        if (const std::shared_ptr<TRuntime> destroyed = std::exchange(_gameEvent, nullptr))
        {
            destroyed->Dispose();
        }
    }

    void Dispose(bool disposing) override
    {
        if (disposing && !Disposed() && _remoteSettings)
        {
            _remoteSettings->Dispose();
        }
        GameEventInfoAbstract::Dispose(disposing);
    }

    Ref<OrvelEngine::GameOn::Tournaments::ITournamentManager> _tournamentManager;
    Ref<IPlayerGame> _player;
    std::shared_ptr<OrvelEngine::Services::INetworkConnectController> _networkConnectController;
    std::shared_ptr<OrvelEngine::ITimeService> _timeService;
    std::shared_ptr<OrvelEngine::IServiceClock> _serviceClock = OrvelEngine::ServiceClock::Shared();
    TimeSpan duration;
    std::int64_t _tournamentEndTime = 0;

private:
    Routine<> AvailabilityRequest()
    {
        const Ref<GameEventTournamentInfoAbstract> self(this);
        auto found = co_await _tournamentManager->FindTournamentToParticipateIn(TournamentType());
        // An answer that arrives after the game has let the event go, as a restart does, must not write it back to a
        // save that is closed by then.
        if (!self || Disposed())
        {
            co_return;
        }
        _checkAvailabilityInProgress = false;
        if (!found.Success() || !found.Content() || !*found.Content())
        {
            co_return;
        }
        const std::int64_t serverTime = co_await _timeService->GetUnixTimestamp();
        if (!self || Disposed())
        {
            co_return;
        }
        _tournamentEndTime = (*found.Content())->DateEnd();
        duration = TimeSpan::FromMilliseconds(static_cast<double>(LeftUntilEnd(ServiceNowMs(serverTime))));
        Serialize();
        RaiseBecameAvailable();
    }

    Routine<> EndSynchronisation()
    {
        const Ref<GameEventTournamentInfoAbstract> self(this);
        if (State() != EventState::Started || !_tournamentManager)
        {
            _syncRetryCount = 0;
            co_return;
        }
        IMatch* match = GetMatch();
        if (!match)
        {
            // The run's match is gone, as a damaged save leaves it: nothing can be sent, looked up or paid for it, and
            // nothing else ends the run, which would keep every later tournament from being joined. It ends as forced.
            ConsoleLogger().Error(std::string(ClassName()) + ": OnTimerFinishInternal The joined match is gone");
            _syncRetryCount = 0;
            const OrvelEngine::TransactionScope transaction;
            _tournamentEndTime = 0;
            GameEventInfoAbstract::Stop();
            co_return;
        }
        bool synced = false;
        auto updated = co_await _tournamentManager->UpdateMatch(SharedFrom(match));
        if (!self)
        {
            co_return;
        }
        if (updated.Success() && updated.Content() && *updated.Content())
        {
            if (!(*updated.Content())->CanEnter())
            {
                _syncRetryCount = 0;
                BaseTimeOut();
                co_return;
            }
            synced = co_await SyncTimerAsync([this] { BaseTimeOut(); });
            if (!self)
            {
                co_return;
            }
        }
        if (synced)
        {
            _syncRetryCount = 0;
            co_return;
        }
        ++_syncRetryCount;
        co_await RealSeconds((_syncRetryCount * 100 + 2) / 1000.0);
        if (!self)
        {
            co_return;
        }
        if (_syncRetryCount < SyncAttempts())
        {
            OnTimerFinish();
            co_return;
        }
        ConsoleLogger().Error(std::string(ClassName()) + ": OnTimerFinishInternal Can't sync timer");
        _syncRetryCount = 0;
    }

    Routine<> ReportSync(std::function<void()> stopAction, std::function<void(bool)> done)
    {
        const Ref<GameEventTournamentInfoAbstract> self(this);
        const bool synced = co_await SyncTimerAsync(std::move(stopAction));
        if (self && done)
        {
            done(synced);
        }
    }

    Routine<bool> SyncTimerAsync(std::function<void()> stopAction)
    {
        const Ref<GameEventTournamentInfoAbstract> self(this);
        if (!EventTimer())
        {
            co_return false;
        }
        const std::int64_t serverTime = co_await _timeService->GetUnixTimestamp();
        if (!self || serverTime < 1)
        {
            co_return false;
        }
        ServiceNowMs(serverTime);
        if (IsTimerActive())
        {
            StopTimer();
        }
        const std::int64_t left = LeftUntilEnd(serverTime);
        if (left < 1)
        {
            if (stopAction)
            {
                stopAction();
            }
        }
        else
        {
            duration = TimeSpan::FromMilliseconds(static_cast<double>(left));
            StartTimerFor(duration);
        }
        co_return true;
    }

    mutable std::shared_ptr<TRuntime> _gameEvent;
    mutable std::optional<ConsoleLogger> logger;
    std::unique_ptr<RemoteConfigJson<TournamentSettings>> _remoteSettings;
    bool _checkAvailabilityInProgress = false;
    int _syncRetryCount = 0;
};

} // namespace Game::GameEvents
