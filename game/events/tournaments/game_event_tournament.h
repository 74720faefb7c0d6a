#pragma once

#include "game/economy/loot_box.h"
#include "game/events/tournaments/tournament_event_info.h"
#include "game/events/tournaments/tournament_event_runtime.h"
#include "game/tournaments/tournament_reward_providers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game::GameEvents
{

/// Reads a list from a tournament's metadata text.
template <class T>
class ITournamentMetadataParser
{
public:
    virtual ~ITournamentMetadataParser() = default;
    virtual bool TryParse(const std::string& metadata, T& result) const = 0;
};

/// A tournament's waypoints from its metadata: Base64 of a JSON array of steps {"p": activities since the previous
/// waypoint, "r": the loot table of its box}. Steps whose box is not valid, or whose "p" is below 1, are left out.
class PlaysTournamentMetadataParser final : public ITournamentMetadataParser<TournamentWaypoints>
{
public:
    struct MetadataPlay
    {
        int PlaysCount = 0;
        std::string Reward;

        void MapJson(JsonMapper& json);
    };

    class Waypoint final : public ITournamentWaypoint
    {
    public:
        Waypoint(const MetadataPlay& play, std::shared_ptr<Types::LootBoxes::ILootBox> reward)
            : activitiesCount(play.PlaysCount), reward(std::move(reward))
        {
        }

        int ActivitiesCount() const override { return activitiesCount; }
        const std::shared_ptr<Types::LootBoxes::ILootBox>& Reward() const override { return reward; }

    private:
        int activitiesCount;
        std::shared_ptr<Types::LootBoxes::ILootBox> reward;
    };

    static constexpr const char* RewardSource = "tournament_event_waypoint";

    /// `result` is emptied first; false when no waypoint was made.
    bool TryParse(const std::string& metadata, TournamentWaypoints& result) const override;
};

class GameEventTournamentInfo;

/// The merge tournament's runtime: it runs the event's script, holds the points until the player joins, then sends
/// each post to the match, and counts the run's activities toward the waypoints.
class GameEventTournament final
    : public GameEventTournamentRuntimeAbstract<IGameEventTournament, GameEventTournamentInfo,
                                                Types::LootBoxes::ILootBox,
                                                GameOn::Tournaments::TournamentRewardProviderLootBox>
{
public:
    /// {"registered", "handled", "sending"}, saved in the info as "a_data". The points of the posts still on their
    /// way are in `sending` until the service has answered them; only `registered` counts toward the waypoints.
    struct ActivitiesData
    {
        std::int64_t registered = 0;
        std::int64_t handled = 0;
        std::int64_t sending = 0;

        void MapJson(JsonMapper& json);
    };

    static constexpr const char* MinItemLevelGlobal = "TournamentMinItemLevelToScore";
    static constexpr const char* ActivitiesKey = "a_data";

    static void Describe(Platform::Type<GameEventTournament>& type);

    const std::string& CurrencyIconName() const override;
    void PostScore(std::int64_t score, Callback<void(int)> onFinish) override;
    void CancelPostScoreAction() override { _postScoreAction = false; }

    float GetWaypointProgress(std::int64_t activities) override;
    std::int64_t GetComplededActivitiesCount() const override { return _activitiesData.registered; }
    std::int64_t GetHandledActivitiesCount() const override { return _activitiesData.handled; }
    void SetHandledActivitiesCount(std::int64_t count) override;
    std::shared_ptr<const TournamentWaypoints> WaypointsData() override;
    void WaypointRewardHandler(int index) override;

    /// The activities up to and including waypoint `index`; 0 without waypoints.
    std::int64_t GetProgressInPlays(int index);
    bool Finished() const { return _finished; }

protected:
    std::string JoinWindowName() const override { return "WinTournamentJoin"; }
    void Connect(std::function<void(SearchTournamentState)> done) override;
    void OnJoined(OrvelEngine::Windows::WindowAbstract& window) override;
    void RestoreContent() override;
    bool ReadGlobals() override;
    void AfterInitialize() override;
    void OnPlayerRanked() override;
    void CleanUp() override;

private:
    Routine<> SendScore(std::int64_t score, std::function<void(int)> handler);
    /// Sends what the match still has queued at a start, and settles the points that were on their way.
    Routine<> SendQueuedScores(std::shared_ptr<IMatch> match);
    /// Takes `score` off the points on their way, and with `counted` adds it to the run's activities.
    void SettleSending(std::int64_t score, bool counted);
    Routine<> ConnectAsync(std::function<void(SearchTournamentState)> done);
    /// Adds `score` to the run's activities; with `check`, whether a waypoint not yet handled has been reached.
    bool RegisterActivities(std::int64_t score, bool check);
    /// Whether `registered` activities reach a waypoint not yet handled.
    bool IsWaypointReached(std::int64_t registered);
    void SaveActivities();

    ActivitiesData _activitiesData;
    std::shared_ptr<const TournamentWaypoints> _waypointsData;
    bool _finished = false;
    bool _postScoreAction = false;
};

/// The merge tournament: the merge board's points ranked on the tournament service, with waypoint boxes on the way.
class GameEventTournamentInfo final
    : public GameEventTournamentInfoAbstract<IGameEventTournamentInfo, GameEventTournament, Types::LootBoxes::ILootBox>
{
public:
    static void Describe(Platform::Type<GameEventTournamentInfo>& type);

    GameEventType Type() const override { return GameEventType::Tournament; }
    using GameEventInfoAbstract::Dispose;

    /// The settings under "mg_tournament": off, from level 0, smallest score 12 while the key is unset or unreadable.
    static std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateRemoteSettings();

protected:
    std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateSettings() const override
    {
        return CreateRemoteSettings();
    }
    void GrantPrize(std::shared_ptr<Types::LootBoxes::ILootBox> reward) override;
    std::string_view ClassName() const override { return "GameEventTournamentInfo"; }
};

} // namespace Game::GameEvents
