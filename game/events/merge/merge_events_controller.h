#pragma once

#include "engine/core/disposable.h"
#include "engine/core/logger.h"
#include "game/events/merge_event_interfaces.h"
#include "platform/json/json_fwd.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Game
{
class IGameRemoteConfig;
class IPlayerGame;
} // namespace Game

namespace Game::GameEvents
{

/// Offers the merge events one after another: the one launched longest ago, or never, comes next, once the pause
/// since the latest launch of any of them has passed. Follows the remote key "event_merge1".
class MergeEventsController final : public IMergeEventsController, public IDisposable
{
public:
    struct RemoteConfigModel
    {
        int Active = 0;
        int StartLevel = 0;
        float DurationDays = 0.0f;
        float CadenceDays = 0.0f;

        void MapJson(JsonMapper& json);
    };

    static constexpr std::int64_t SecondsInDay = 86400;
    static constexpr const char* RemoteKey = "event_merge1";

    static void Describe(Platform::Type<MergeEventsController>& type);

    MergeEventsController();
    ~MergeEventsController() override;

    void Initialize(IGameEventsManager& manager) override;
    bool IsEventAvailable(const IGameEventMergeInfo& info) const override;
    TimeSpan Duration() const override { return duration; }
    void Dispose() override;

    /// The info to offer next, or null.
    IGameEventMergeInfo* GetNextEventInfo() const;
    void FetchModel();
    /// Zero when no pause is set.
    std::int64_t Cadence() const { return cadence; }

private:
    using Candidate = std::pair<int, IGameEventMergeInfo*>;
    static bool SortByOrder(const Candidate& x, const Candidate& y);

    TimeSpan duration;
    static const ConsoleLogger Logger;
    Ref<IGameRemoteConfig> remoteConfig;
    Ref<IPlayerGame> playerGame;
    std::optional<RemoteConfigModel> model;
    bool disposed = false;
    std::vector<IGameEventMergeInfo*> events;
    std::int64_t cadence = 0;
};

} // namespace Game::GameEvents
