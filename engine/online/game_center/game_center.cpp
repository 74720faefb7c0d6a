/*
 * Gives the game one static entry point to the platform's game service and keeps scores and
 * achievements in memory. Initialize picks the platform object, and the static methods forward to
 * it; without one they do nothing or return -1, false, null or none. Results travel the other way:
 * the platform object calls the On...Callback methods of the GameCenter it was built with, and
 * these raise the static events. LocalGameCenterPlatform holds the registered leaderboards and
 * achievements and answers requests from them, so an id must be registered before a report on it
 * can be accepted.
 */
#include "engine/online/game_center/game_center.h"

#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "platform/text/format.h"

#include <algorithm>
#include <stdexcept>

namespace OrvelEngine::GameCenter
{

namespace
{

const ConsoleLogger Logger;

constexpr std::size_t InitialCapacity = 32;

// Keeps progress a percentage: 130 becomes 100 and -5 becomes 0. The constructor and SetProgress
// of Achievement both go through it.
std::int32_t ClampProgress(std::int32_t progress)
{
    return std::clamp(progress, 0, 100);
}

class Achievement final : public IAchievement
{
public:
    Achievement(std::string id, std::string title, std::string description, std::int32_t progress)
        : id(std::move(id)), title(std::move(title)), description(std::move(description)),
          progress(ClampProgress(progress))
    {
    }

    const std::string& Id() const override { return id; }
    const std::string& Title() const override { return title; }
    const std::string& Description() const override { return description; }
    std::int32_t Progress() const override { return progress; }
    void SetProgress(std::int32_t value) override { progress = ClampProgress(value); }

private:
    // The texts are fixed at registration; only the progress changes afterwards.
    const std::string id;
    const std::string title;
    const std::string description;
    std::int32_t progress;
};

} // namespace

// The events are static and belong to no instance: handlers can be added before Initialize, and
// DestroyObject and Reset leave them in place.
OrvelEventThreadSafe<Result> GameCenter::OnAuthenticateEndEvent;
OrvelEventThreadSafe<Result> GameCenter::OnLeaderboardResetEvent;
OrvelEventThreadSafe<Result, std::string, std::int64_t> GameCenter::OnLeaderboardSyncedEvent;
OrvelEventThreadSafe<Result, std::string, std::int64_t> GameCenter::OnScoreSubmittedEvent;
OrvelEventThreadSafe<Result> GameCenter::OnAchievementsSyncedEvent;
OrvelEventThreadSafe<Result, std::string, std::int32_t> GameCenter::OnAchievementProgressEvent;
OrvelEventThreadSafe<Result> GameCenter::OnAchievementResetEvent;
std::shared_ptr<GameCenter> GameCenter::instance;
std::unique_ptr<IGameCenterPlatform> GameCenter::gcPlatform;
std::optional<Types::Platform> GameCenter::currentPlatform;

LocalGameCenterPlatform::LocalGameCenterPlatform(GameCenter& gameCenter, Types::Platform platform,
                                                 bool reportsAchievements)
    : gameCenter(gameCenter), platform(platform), reportsAchievements(reportsAchievements)
{
    // Room for the first 32 entries, so that registering that many causes no rehash or
    // reallocation; more may still be added.
    leaderboardsMap.reserve(InitialCapacity);
    achievementsMap.reserve(InitialCapacity);
    achievementsList.reserve(InitialCapacity);
}

void LocalGameCenterPlatform::RegisterLeaderboard(const std::string& id)
{
    // A new leaderboard starts at 0, so the first score accepted must be above 0. A second
    // registration throws and keeps the score already held.
    if (!leaderboardsMap.emplace(id, 0).second)
    {
        throw std::logic_error("The leaderboard " + id + " is registered already");
    }
}

void LocalGameCenterPlatform::ResetLeaderboards()
{
    // The stored scores stay as they are; the request is only answered with Fail.
    gameCenter.OnLeaderboardResetCallback(Result::Fail);
}

void LocalGameCenterPlatform::SyncLeaderboard(const std::string& id)
{
    // Nothing is fetched here: the answer is Cancel with -1 in place of a score, even for a
    // registered id.
    gameCenter.OnLeaderboardSyncedCallback(Result::Cancel, id, -1);
}

// Keeps the best score only. With 500 stored, a report of 400 or 500 is answered with Cancel and
// 500, while 600 replaces it. An unregistered id gets Fail and -1.
void LocalGameCenterPlatform::ReportScore(std::int64_t score, const std::string& id)
{
    const auto found = leaderboardsMap.find(id);
    if (found == leaderboardsMap.end())
    {
        gameCenter.OnScoreSubmittedCallback(Result::Fail, id, -1);
        return;
    }
    if (found->second >= score)
    {
        gameCenter.OnScoreSubmittedCallback(Result::Cancel, id, found->second);
        return;
    }
    // Stored ahead of the network check, so GetScore returns the new best even when the device is
    // offline.
    found->second = score;
    if (!Utils::IsNetworkReachable())
    {
        gameCenter.OnScoreSubmittedCallback(Result::NoInternetConnection, id, score);
    }
}

std::int64_t LocalGameCenterPlatform::GetScore(const std::string& id) const
{
    const auto found = leaderboardsMap.find(id);
    // -1 means an unregistered id, while 0 is a registered leaderboard with no accepted score yet.
    return found == leaderboardsMap.end() ? -1 : found->second;
}

void LocalGameCenterPlatform::RegisterAchievement(const std::string& id, const std::string& title,
                                                  const std::string& description, std::int32_t progress)
{
    auto achievement = std::make_shared<Achievement>(id, title, description, progress);
    // The map and the list share one object, so progress set through the map also shows in the
    // list. The duplicate check comes before the push, so a throw leaves the list unchanged.
    if (!achievementsMap.emplace(id, achievement).second)
    {
        throw std::logic_error("The achievement " + id + " is registered already");
    }
    achievementsList.push_back(std::move(achievement));
}

void LocalGameCenterPlatform::ResetAchievements()
{
    // Progress is not cleared; the caller only learns that the reset failed.
    gameCenter.OnAchievementResetCallback(Result::Fail);
}

void LocalGameCenterPlatform::SyncAchievements()
{
    gameCenter.OnAchievementsSyncedCallback(Result::Cancel);
}

// Progress only rises. With 40 stored, a report of 30 or 40 is answered with Cancel, while 60 is
// stored and answered with NoInternetConnection, since it is kept only locally.
void LocalGameCenterPlatform::ReportAchievementProgress(const std::string& id, std::int32_t progress)
{
    // With reporting switched off the call ends without a callback, so a caller must not wait for
    // the event.
    if (!reportsAchievements)
    {
        return;
    }
    const auto found = achievementsMap.find(id);
    if (found == achievementsMap.end())
    {
        gameCenter.OnAchievementProgressCallback(Result::Fail, id, progress);
        return;
    }
    if (found->second->Progress() >= progress)
    {
        gameCenter.OnAchievementProgressCallback(Result::Cancel, id, progress);
        return;
    }
    found->second->SetProgress(progress);
    gameCenter.OnAchievementProgressCallback(Result::NoInternetConnection, id, progress);
}

void LocalGameCenterPlatform::ReportAchievement(const std::string& id)
{
    if (reportsAchievements)
    {
        // Takes the same path as partial progress, so an achievement already at 100 is answered
        // with Cancel.
        ReportAchievementProgress(id, 100);
    }
}

std::int32_t LocalGameCenterPlatform::GetAchievementProgress(const std::string& id) const
{
    const auto found = achievementsMap.find(id);
    // -1 cannot be mistaken for real progress, which is clamped to 0 to 100.
    return found == achievementsMap.end() ? -1 : found->second->Progress();
}

bool GameCenter::IsAvailable()
{
    // Depends on the platform alone; it can be true before Initialize has run.
    const Types::Platform platform = AppGlobal::Platform();
    return platform == Types::Platform::IOS || platform == Types::Platform::Google;
}

bool GameCenter::IsAuthenticated()
{
    return gcPlatform && gcPlatform->IsAuthenticated();
}

const std::vector<std::shared_ptr<IAchievement>>* GameCenter::Achievements()
{
    // The pointer must not be kept beyond DestroyObject or another Initialize, as both free the
    // platform object it was taken from.
    return gcPlatform ? &gcPlatform->Achievements() : nullptr;
}

void GameCenter::Initialize()
{
    if (!IsAvailable())
    {
        return;
    }
    // A repeated call is logged as an error but still goes on to build a new instance and platform
    // object.
    if (instance)
    {
        Logger.Error("GameCenter: Re-initialize!");
    }
    instance = std::make_shared<GameCenter>();
    if (AppGlobal::Platform() == Types::Platform::Google)
    {
        gcPlatform = std::make_unique<GameCenterGoogle>(*instance);
    }
    else
    {
        // IsAvailable has let only two platforms through, so this one is iOS.
        gcPlatform = std::make_unique<GameCenterIOS>(*instance);
    }
    gcPlatform->Initialize();
    currentPlatform = gcPlatform->Platform();
}

// The platform object was built with a reference to the instance, so it is shut down and freed
// first. currentPlatform keeps its value, and a second call does nothing.
void GameCenter::DestroyObject()
{
    if (gcPlatform)
    {
        gcPlatform->DestroyObject();
        gcPlatform.reset();
    }
    instance.reset();
}

void GameCenter::Reset()
{
    DestroyObject();
    // The one difference from DestroyObject: the remembered platform is forgotten too.
    currentPlatform.reset();
}

void GameCenter::Authenticate()
{
    // A player who is signed in already is not asked again, and no event is raised from here in
    // that case.
    if (gcPlatform && !gcPlatform->IsAuthenticated())
    {
        gcPlatform->Authenticate();
    }
}

void GameCenter::RegisterLeaderboard(const std::string& id)
{
    if (gcPlatform)
    {
        // The platform object's exception for a duplicate id is not caught here and reaches the
        // caller.
        gcPlatform->RegisterLeaderboard(id);
    }
}

void GameCenter::ResetLeaderboards()
{
    if (gcPlatform)
    {
        gcPlatform->ResetLeaderboards();
    }
}

void GameCenter::SyncLeaderboard(const std::string& id)
{
    if (gcPlatform)
    {
        gcPlatform->SyncLeaderboard(id);
    }
}

bool GameCenter::ShowLeaderboard(const std::string& id)
{
    // False also when there is no platform object, so a caller can use the result to offer
    // something else.
    return gcPlatform && gcPlatform->ShowLeaderboard(id);
}

void GameCenter::ReportScore(std::int64_t score, const std::string& id)
{
    if (gcPlatform)
    {
        gcPlatform->ReportScore(score, id);
    }
}

std::int64_t GameCenter::GetScore(const std::string& id)
{
    // -1 stands both for a missing platform object and, with the local store, for an unregistered
    // id.
    return gcPlatform ? gcPlatform->GetScore(id) : -1;
}

void GameCenter::RegisterAchievement(const std::string& id, const std::string& title, const std::string& description,
                                     std::int32_t progress)
{
    if (gcPlatform)
    {
        gcPlatform->RegisterAchievement(id, title, description, progress);
    }
}

void GameCenter::ResetAchievements()
{
    if (gcPlatform)
    {
        gcPlatform->ResetAchievements();
    }
}

void GameCenter::SyncAchievements()
{
    if (gcPlatform)
    {
        gcPlatform->SyncAchievements();
    }
}

bool GameCenter::ShowAchievements()
{
    return gcPlatform && gcPlatform->ShowAchievements();
}

void GameCenter::ReportAchievementProgress(const std::string& id, std::int32_t progress)
{
    if (gcPlatform)
    {
        gcPlatform->ReportAchievementProgress(id, progress);
    }
}

void GameCenter::ReportAchievement(const std::string& id)
{
    if (gcPlatform)
    {
        gcPlatform->ReportAchievement(id);
    }
}

std::int32_t GameCenter::GetAchievementProgress(const std::string& id)
{
    return gcPlatform ? gcPlatform->GetAchievementProgress(id) : -1;
}

std::optional<std::string> GameCenter::GetPlayerId()
{
    return gcPlatform ? gcPlatform->PlayerId() : std::nullopt;
}

bool GameCenter::HasPlayerId()
{
    const std::optional<std::string> id = GetPlayerId();
    // An id that is present but empty counts as no id.
    return id && !id->empty();
}

void GameCenter::OnAuthenticateEndCallback(Result result)
{
    if (result == Result::Success)
    {
        // The id is optional even after a successful sign-in, so an absent one is logged as empty
        // text.
        Logger.InfoFormat("GameCenter: Player ID: {0}", GetPlayerId().value_or(""));
    }
    else
    {
        Logger.InfoFormat("GameCenter: Authenticate result: {0}", result);
    }
    OnAuthenticateEndEvent.Invoke(result);
}

void GameCenter::OnLeaderboardResetCallback(Result result)
{
    OnLeaderboardResetEvent.Invoke(result);
}

// The score is only meaningful together with the result: the local platform passes -1 when it has
// none to give.
void GameCenter::OnLeaderboardSyncedCallback(Result result, const std::string& id, std::int64_t score)
{
    Logger.InfoFormat("GameCenter: OnLeaderboardSyncedCallback {0} {1} {2}", result, id, score);
    OnLeaderboardSyncedEvent.Invoke(result, id, score);
}

void GameCenter::OnScoreSubmittedCallback(Result result, const std::string& id, std::int64_t score)
{
    Logger.InfoFormat("GameCenter: OnScoreSubmittedCallback {0} {1} {2}", result, id, score);
    OnScoreSubmittedEvent.Invoke(result, id, score);
}

void GameCenter::OnAchievementsSyncedCallback(Result result)
{
    Logger.InfoFormat("GameCenter: OnAchievementsSyncedCallback {0}", result);
    OnAchievementsSyncedEvent.Invoke(result);
}

// Passes on the progress the platform object reported, which on Cancel is the rejected value and
// not the stored one.
void GameCenter::OnAchievementProgressCallback(Result result, const std::string& id, std::int32_t progress)
{
    Logger.InfoFormat("GameCenter: AchievementProgress {0} {1} {2}", result, id, progress);
    OnAchievementProgressEvent.Invoke(result, id, progress);
}

void GameCenter::OnAchievementResetCallback(Result result)
{
    OnAchievementResetEvent.Invoke(result);
}

} // namespace OrvelEngine::GameCenter
