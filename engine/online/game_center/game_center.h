#pragma once

#include "engine/core/app_global.h"
#include "engine/core/events.h"
#include "engine/core/vocabulary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrvelEngine::GameCenter
{

enum class Result : std::int32_t
{
    Success = 0,
    Fail = 1,
    NoInternetConnection = 2,
    Cancel = 3,
};

class IAchievement
{
public:
    virtual ~IAchievement() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    virtual std::int32_t Progress() const = 0;
    /// Kept within 0 to 100.
    virtual void SetProgress(std::int32_t value) = 0;
};

class GameCenter;

/// One platform's game services behind the facade.
class IGameCenterPlatform
{
public:
    virtual ~IGameCenterPlatform() = default;

    virtual std::optional<std::string> PlayerId() const = 0;
    virtual Types::Platform Platform() const = 0;
    virtual void Initialize() = 0;
    virtual void DestroyObject() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual const std::vector<std::shared_ptr<IAchievement>>& Achievements() const = 0;
    virtual void Authenticate() = 0;
    /// An id registered twice is a programmer error, and throws std::logic_error.
    virtual void RegisterLeaderboard(const std::string& id) = 0;
    virtual void ResetLeaderboards() = 0;
    virtual void SyncLeaderboard(const std::string& id) = 0;
    virtual bool ShowLeaderboard(const std::string& id) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& id) = 0;
    virtual std::int64_t GetScore(const std::string& id) const = 0;
    virtual void RegisterAchievement(const std::string& id, const std::string& title, const std::string& description,
                                     std::int32_t progress) = 0;
    virtual void ResetAchievements() = 0;
    virtual void SyncAchievements() = 0;
    virtual bool ShowAchievements() = 0;
    virtual void ReportAchievementProgress(const std::string& id, std::int32_t progress) = 0;
    virtual void ReportAchievement(const std::string& id) = 0;
    virtual std::int32_t GetAchievementProgress(const std::string& id) const = 0;
};

/// The local game services that both platforms have here: leaderboards and achievements kept in memory for the run,
/// no sign-in, no screens, and nothing sent anywhere. `reportsAchievements` is false on the platform whose progress
/// reports do nothing.
class LocalGameCenterPlatform : public IGameCenterPlatform
{
public:
    LocalGameCenterPlatform(GameCenter& gameCenter, Types::Platform platform, bool reportsAchievements);

    std::optional<std::string> PlayerId() const override { return std::nullopt; }
    Types::Platform Platform() const override { return platform; }
    void Initialize() override {}
    void DestroyObject() override {}
    bool IsAuthenticated() const override { return false; }
    const std::vector<std::shared_ptr<IAchievement>>& Achievements() const override { return achievementsList; }
    void Authenticate() override {}
    void RegisterLeaderboard(const std::string& id) override;
    void ResetLeaderboards() override;
    void SyncLeaderboard(const std::string& id) override;
    bool ShowLeaderboard(const std::string&) override { return false; }
    void ReportScore(std::int64_t score, const std::string& id) override;
    std::int64_t GetScore(const std::string& id) const override;
    void RegisterAchievement(const std::string& id, const std::string& title, const std::string& description,
                             std::int32_t progress) override;
    void ResetAchievements() override;
    void SyncAchievements() override;
    bool ShowAchievements() override { return false; }
    void ReportAchievementProgress(const std::string& id, std::int32_t progress) override;
    void ReportAchievement(const std::string& id) override;
    std::int32_t GetAchievementProgress(const std::string& id) const override;

private:
    GameCenter& gameCenter;
    Types::Platform platform;
    bool reportsAchievements;
    std::unordered_map<std::string, std::int64_t> leaderboardsMap;
    std::unordered_map<std::string, std::shared_ptr<IAchievement>> achievementsMap;
    std::vector<std::shared_ptr<IAchievement>> achievementsList;
};

class GameCenterGoogle final : public LocalGameCenterPlatform
{
public:
    explicit GameCenterGoogle(GameCenter& gameCenter)
        : LocalGameCenterPlatform(gameCenter, Types::Platform::Google, true)
    {
    }
};

class GameCenterIOS final : public LocalGameCenterPlatform
{
public:
    explicit GameCenterIOS(GameCenter& gameCenter) : LocalGameCenterPlatform(gameCenter, Types::Platform::IOS, false) {}
};

/// The facade of the platform's own game services: best scores, achievements, sign-in and their screens. Callers use
/// its static operations and events; each result comes back through the callbacks of its one instance, which log it
/// and raise the event. Before `Initialize`, every operation has a neutral result. Meant for the main thread; only
/// adding and removing listeners is safe from any thread.
class GameCenter final : public virtual Object
{
public:
    static OrvelEventThreadSafe<Result> OnAuthenticateEndEvent;
    /// For development and testing only.
    static OrvelEventThreadSafe<Result> OnLeaderboardResetEvent;
    static OrvelEventThreadSafe<Result, std::string, std::int64_t> OnLeaderboardSyncedEvent;
    static OrvelEventThreadSafe<Result, std::string, std::int64_t> OnScoreSubmittedEvent;
    static OrvelEventThreadSafe<Result> OnAchievementsSyncedEvent;
    static OrvelEventThreadSafe<Result, std::string, std::int32_t> OnAchievementProgressEvent;
    /// For development and testing only.
    static OrvelEventThreadSafe<Result> OnAchievementResetEvent;

    /// The build's platform is one with game services.
    static bool IsAvailable();
    static bool IsAuthenticated();
    /// Null before `Initialize`.
    static const std::vector<std::shared_ptr<IAchievement>>* Achievements();
    static std::optional<Types::Platform> CurrentPlatform() { return currentPlatform; }
    static void Initialize();
    static void DestroyObject();
    static void Authenticate();
    static void RegisterLeaderboard(const std::string& id);
    /// For development and testing only.
    static void ResetLeaderboards();
    static void SyncLeaderboard(const std::string& id);
    static bool ShowLeaderboard(const std::string& id);
    static void ReportScore(std::int64_t score, const std::string& id);
    static std::int64_t GetScore(const std::string& id);
    static void RegisterAchievement(const std::string& id, const std::string& title, const std::string& description,
                                    std::int32_t progress);
    /// For development and testing only.
    static void ResetAchievements();
    static void SyncAchievements();
    static bool ShowAchievements();
    static void ReportAchievementProgress(const std::string& id, std::int32_t progress);
    static void ReportAchievement(const std::string& id);
    static std::int32_t GetAchievementProgress(const std::string& id);
    static std::optional<std::string> GetPlayerId();
    static bool HasPlayerId();

    void OnAuthenticateEndCallback(Result result);
    void OnLeaderboardResetCallback(Result result);
    void OnLeaderboardSyncedCallback(Result result, const std::string& id, std::int64_t score);
    void OnScoreSubmittedCallback(Result result, const std::string& id, std::int64_t score);
    void OnAchievementsSyncedCallback(Result result);
    void OnAchievementProgressCallback(Result result, const std::string& id, std::int32_t progress);
    void OnAchievementResetCallback(Result result);

    /// Back to the state of a new process, for tests.
    static void Reset();

private:
    static std::shared_ptr<GameCenter> instance;
    static std::unique_ptr<IGameCenterPlatform> gcPlatform;
    static std::optional<Types::Platform> currentPlatform;
};

} // namespace OrvelEngine::GameCenter
