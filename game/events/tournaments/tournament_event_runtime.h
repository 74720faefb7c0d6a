#pragma once

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/online/network_reachability_service.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/tournaments/send_score_helper.h"
#include "engine/tournaments/tournament_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/screens/events/win_game_event_info.h"
#include "platform/json/json_mapper.h"
#include "platform/routines/routine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Game::GameEvents
{

/// What the two tournament events' runtimes share: the event's script and its hooks, the points gathered before the
/// player joins, the join window, and the final rank and prize for the finish window. `TInfo` is the info class,
/// `TProvider` the prize provider.
template <class TInterface, class TInfo, class TReward, class TProvider>
class GameEventTournamentRuntimeAbstract : public virtual TInterface
{
public:
    using EventState = OrvelEngine::GameEvents::EventState;
    using IMatch = OrvelEngine::GameOn::Tournaments::IMatch;
    using RewardProviderType = OrvelEngine::GameOn::Tournaments::ITournamentRewardProvider<GameEventType, TReward>;
    using TInterfaceInfo = std::remove_pointer_t<decltype(std::declval<const TInterface&>().GameEventInfo())>;

    /// The script's global of the points needed to join.
    static constexpr const char* StartPointsGlobal = "TournamentStartPointsLimit";
    static constexpr const char* ScoreKey = "score";

    const std::string& Name() const override { return name; }
    const std::string& ScriptsPath() const override { return scriptsPath; }
    OrvelEngine::LuaScriptHelper* LuaHelper() const override { return luaHelper.get(); }
    TInterfaceInfo* GameEventInfo() const override { return info; }
    bool IsTournamentWindowAvailable() const override { return isTournamentWindowAvailable; }
    void SetIsTournamentWindowAvailable(bool value) override { isTournamentWindowAvailable = value; }
    int WinRank() const override { return winRank; }
    const std::shared_ptr<TReward>& WinReward() const override { return winReward; }
    int MinItemLevelToScore() const override { return minItemLevelToScore; }

    std::int64_t MinScoreToJoin() const override
    {
        if (const std::optional<std::int64_t> limit = ReadInteger(StartPointsGlobal))
        {
            startPointsLimit = *limit;
        }
        return startPointsLimit;
    }

    RewardProviderType* RewardProvider() const override
    {
        // Only with the run's match: a provider made without one has no prizes, and kept after the run's clean-up it
        // would leave the next run's places without theirs.
        if (!_rewardProvider && info && info->GetMatch())
        {
            _rewardProvider = std::make_shared<TProvider>();
            _rewardProvider->Initialize(*info);
        }
        return _rewardProvider.get();
    }

    bool Initialize(const std::string& folderPath, OrvelEngine::GameEvents::IGameEventInfoBase& eventInfo) override
    {
        info = &dynamic_cast<TInfo&>(eventInfo);
        name = std::filesystem::path(folderPath).stem().string();
        luaHelper = std::make_unique<OrvelEngine::LuaScriptHelper>();
        if (!luaHelper->LoadScript(OrvelEngine::Utils::PathCombine(folderPath, GameEventsConstants::EventScriptName),
                                   this))
        {
            return false;
        }
        scriptsPath = folderPath;
        _tournamentManager = Container::TryGet<OrvelEngine::GameOn::Tournaments::ITournamentManager>();
        _networkConnectController = std::make_shared<OrvelEngine::Services::NetworkConnectController>();
        RestoreContent();
        ReadScore();
        luaHelper->CallFunction<void>("extern_Initialize");
        if (!ReadGlobals())
        {
            return false;
        }
        AfterInitialize();
        return true;
    }

    /// What the runtime keeps of the info follows its record once that has been read back after a rollback: the next
    /// save would otherwise store what an undone action left here, such as points gathered or activities counted in a
    /// move that is made again.
    void ReadBackContent()
    {
        if (!info)
        {
            return;
        }
        RestoreContent();
        ReadScore();
    }

    void Activate() override { CallHook("extern_Activate"); }

    bool Start() override
    {
        CallHook("extern_Start");
        return true;
    }

    void Stop() override
    {
        CallHook("extern_Stop");
        CleanUp();
    }

    void Complete() override
    {
        CallHook("extern_Complete");
        CleanUp();
    }

    void OnTimeFinished() override { CallHook("extern_OnTimeFinished"); }
    void OnMainButtonClickAction() override { CallHook("extern_OnMainButtonClickAction"); }

    bool ShowTournamentWindow() override
    {
        if (!isTournamentWindowAvailable || !luaHelper)
        {
            return false;
        }
        return luaHelper->CallFunction<bool>("extern_ShowTournamentWindow").value_or(false);
    }

    void OpenJoinWindow() override
    {
        if (!info)
        {
            return;
        }
        SendScoreHelper& helper = ScoreHelper();
        const std::int64_t limit = MinScoreToJoin();
        const std::int64_t score = helper.Score().value_or(0);
        const bool canJoin = score >= limit;
        if (canJoin && !helper.LimitNotified())
        {
            helper.LimitNotificationReceived();
            SaveScore();
        }
        auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
        if (!windows)
        {
            Logger().Error("OpenJoinWindow. There is no windows manager");
            return;
        }
        const OrvelEngine::Windows::WindowArgs args{Value::From(SharedFrom<TInterfaceInfo>(info)),
                                                    Value(this->CurrencyIconName()),
                                                    Value(static_cast<std::int64_t>(MinItemLevelToScore())),
                                                    Value(limit),
                                                    Value(score),
                                                    Value(canJoin)};
        OrvelEngine::Windows::WindowAbstract* window = windows->OpenWindow(JoinWindowName(), args);
        if (!window)
        {
            return;
        }
        const Ref<OrvelEngine::Windows::WindowAbstract> held(window);
        window->onOkButton = {this, [this, held, canJoin] {
                                  if (!held)
                                  {
                                      return;
                                  }
                                  if (!canJoin)
                                  {
                                      held->Close();
                                      return;
                                  }
                                  auto* waiting = dynamic_cast<Windows::WinGameEventInfoAbstract*>(held.Get());
                                  if (waiting)
                                  {
                                      waiting->BeginWaiting();
                                  }
                                  Connect([this, held](SearchTournamentState state) { OnJoinAnswer(held, state); });
                              }};
    }

    void HandleFinishWindow(Callback<void(bool)> done) override
    {
        if (!info || info->State() != EventState::Started || !info->GetMatch() || !_tournamentManager)
        {
            done(false);
            return;
        }
        _networkConnectController->ExecuteWhenNetworkConnected(
            {this, [this, done] { StartRoutine(this, FetchLeaderboard(done)); }});
    }

    /// Enters the tournament of the info's type: find, then enter.
    Routine<SearchTournamentState> EnterTournament()
    {
        const Ref<GameEventTournamentRuntimeAbstract> self(this);
        if (!_tournamentManager || !info)
        {
            co_return SearchTournamentState::NetworkError;
        }
        auto found = co_await _tournamentManager->FindTournamentToParticipateIn(info->TournamentType());
        if (!self)
        {
            co_return SearchTournamentState::NetworkError;
        }
        if (!found.Success())
        {
            co_return SearchTournamentState::NetworkError;
        }
        if (!found.Content() || !*found.Content())
        {
            co_return SearchTournamentState::TournamentNotFound;
        }
        auto entered = co_await _tournamentManager->EnterToTournament(*found.Content());
        if (!entered.Success())
        {
            co_return SearchTournamentState::NetworkError;
        }
        co_return entered.Content() && *entered.Content() ? SearchTournamentState::Success
                                                          : SearchTournamentState::TournamentNotFound;
    }

    void Dispose() override
    {
        // The scores and the joins on their way are answered to nobody: the info that let the runtime go writes no
        // more.
        StopRoutines(this);
        if (_networkConnectController)
        {
            _networkConnectController->Destroy();
        }
        if (luaHelper)
        {
            luaHelper->Dispose();
            luaHelper.reset();
        }
    }

protected:
    /// The join window's class.
    virtual std::string JoinWindowName() const = 0;
    /// Enters the tournament, or checks that the joined one is still open.
    virtual void Connect(std::function<void(SearchTournamentState)> done) = 0;
    /// The player has joined from the join window, which is still open.
    virtual void OnJoined(OrvelEngine::Windows::WindowAbstract& window) = 0;
    /// Reads what the runtime keeps in the info beyond the gathered points.
    virtual void RestoreContent() {}
    /// The script's globals, after "extern_Initialize"; false fails the initialisation.
    virtual bool ReadGlobals()
    {
        const std::optional<std::int64_t> limit = ReadInteger(StartPointsGlobal);
        if (!limit)
        {
            return false;
        }
        startPointsLimit = *limit;
        return true;
    }
    virtual void AfterInitialize() {}
    /// A fetched final leaderboard on which the player stands.
    virtual void OnPlayerRanked() {}
    /// Forgets what belongs to the run that ended.
    virtual void CleanUp()
    {
        _rewardProvider.reset();
        _scoreHelper.reset();
    }

    const ConsoleLogger& Logger() const
    {
        if (!logger)
        {
            logger.emplace(typeid(*this));
        }
        return *logger;
    }

    void CallHook(std::string_view hook)
    {
        if (luaHelper)
        {
            luaHelper->CallFunction<void>(hook);
        }
    }

    /// A script global that must be an integer; absent or of another kind logs and gives none.
    std::optional<std::int64_t> ReadInteger(std::string_view global) const
    {
        if (!luaHelper)
        {
            return std::nullopt;
        }
        const Value value = luaHelper->GetGlobal(global);
        if (const std::int64_t* integer = value.IfInteger())
        {
            return *integer;
        }
        Logger().ErrorFormat("The script of '{0}' has no integer '{1}'", name, global);
        return std::nullopt;
    }

    SendScoreHelper& ScoreHelper()
    {
        if (!_scoreHelper)
        {
            _scoreHelper.emplace(MinScoreToJoin());
        }
        return *_scoreHelper;
    }

    /// The points gathered before the join, as the info holds them; none when it holds none.
    void ReadScore()
    {
        _scoreHelper.reset();
        const std::optional<std::string> stored = info->GetCustomContent(ScoreKey);
        if (!stored || stored->empty())
        {
            return;
        }
        if (!FillFromJsonText(*stored, ScoreHelper()))
        {
            // Read as absent: the points start again from nothing.
            Logger().ErrorFormat("Initialize. Can't read '{0}' of '{1}'", ScoreKey, name);
            _scoreHelper.reset();
        }
    }

    void SaveScore()
    {
        if (info && _scoreHelper)
        {
            WriteJsonText(*_scoreHelper, _scoreText);
            info->SetCustomContent(ScoreKey, _scoreText);
        }
    }

    static void ShowConnectionError()
    {
        if (auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>())
        {
            windows->OpenWindow("Win1BtnDlg",
                                {Value(LocaleManager::Instance()->GetString("common", "INTERNET_CONNECT_ERROR"))});
        }
    }

    std::string name;
    std::string scriptsPath;
    std::unique_ptr<OrvelEngine::LuaScriptHelper> luaHelper;
    TInfo* info = nullptr;
    bool isTournamentWindowAvailable = false;
    int minItemLevelToScore = 0;
    Ref<OrvelEngine::GameOn::Tournaments::ITournamentManager> _tournamentManager;
    std::shared_ptr<OrvelEngine::Services::INetworkConnectController> _networkConnectController;
    std::optional<SendScoreHelper> _scoreHelper;
    /// The queued score's last saved text, whose room the next save reuses.
    std::string _scoreText;
    mutable std::shared_ptr<TProvider> _rewardProvider;
    int winRank = 0;
    std::shared_ptr<TReward> winReward;

private:
    void OnJoinAnswer(const Ref<OrvelEngine::Windows::WindowAbstract>& window, SearchTournamentState state)
    {
        if (auto* waiting = dynamic_cast<Windows::WinGameEventInfoAbstract*>(window.Get()))
        {
            waiting->EndWaiting();
        }
        switch (state)
        {
        case SearchTournamentState::TournamentNotFound:
        case SearchTournamentState::TournamentFinished:
            if (info)
            {
                info->Stop();
            }
            if (window)
            {
                window->Close();
            }
            break;
        case SearchTournamentState::NetworkError:
            ShowConnectionError();
            break;
        case SearchTournamentState::Success:
            if (window)
            {
                OnJoined(*window);
            }
            break;
        }
    }

    Routine<> FetchLeaderboard(Callback<void(bool)> done)
    {
        const Ref<GameEventTournamentRuntimeAbstract> self(this);
        IMatch* match = info ? info->GetMatch() : nullptr;
        if (!match)
        {
            done(false);
            co_return;
        }
        auto board = co_await _tournamentManager->GetLeaderboard(SharedFrom(match), 100);
        if (!self)
        {
            co_return;
        }
        const bool fetched = board.Success() && board.Content() && *board.Content();
        if (fetched)
        {
            const auto* player = (*board.Content())->CurrentPlayer();
            if (player)
            {
                winRank = player->Rank();
                RewardProviderType* provider = RewardProvider();
                winReward = provider ? provider->GetReward(winRank) : nullptr;
                OnPlayerRanked();
            }
            else
            {
                winRank = 0;
                winReward = nullptr;
            }
        }
        done(fetched);
    }

    mutable std::int64_t startPointsLimit = 0;
    mutable std::optional<ConsoleLogger> logger;
};

} // namespace Game::GameEvents
