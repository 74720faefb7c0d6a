#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::DataAccessLayer
{

/// The names of the tutorials that the player has completed.
class TutorialDbAccess
{
public:
    static constexpr std::string_view TutorialTable = "tutorial";

    static void Describe(Type<TutorialDbAccess>& type);

    static void SetCompleted(std::string_view name);
    static std::vector<std::string> GetCompletedTutorialsList();
};

} // namespace OrvelEngine::DataAccessLayer
