#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvelEngine
{
class LocaleGroup;
}

namespace Game::Helpers
{

/// Numbers and durations as the player reads them, from the templates of the strings group "common".
class Tools
{
public:
    static void Describe(Type<Tools>& type);

    /// In groups of three digits: "1 234 567".
    static std::string NumberToString(std::int64_t number);

    /// A started second counts as a whole one, and a negative time is "unlimited". Empty when the template that the
    /// time needs is missing.
    static std::string TimeToString(float time, bool forceHmsFormat = false);
};

class TimeFormatLocStrings
{
public:
    static void Describe(Type<TimeFormatLocStrings>& type);

    /// A group's duration templates in the shape that `TimeTools::Initialize` takes; none for no group.
    static std::vector<std::vector<std::string>> CreateList(const LocaleGroup* group);
};

} // namespace Game::Helpers
