#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::GameEvents
{

class IGameEventInfoBase;

/// The saved state of the events' infos, one JSON text per event name.
class GameEventDbAccess
{
public:
    struct EventData
    {
        std::string Name;
        std::string Data;

        static void Describe(Type<EventData>& type);
    };

    static void Describe(Type<GameEventDbAccess>& type);

    /// Nothing when the event has no row yet.
    static std::optional<std::string> GetData(const std::string& eventName);
    /// For the scripts.
    static std::vector<EventData> GetAllFromGroup();
    static bool AddEvent(const IGameEventInfoBase& info, const std::string& json);
    /// Adds the row when it is missing.
    static bool SetData(const IGameEventInfoBase& info, const std::string& json);
};

} // namespace OrvelEngine::GameEvents
