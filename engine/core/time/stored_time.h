#pragma once

#include "engine/core/vocabulary.h"
#include "platform/time/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::Utils
{

/// A UTC instant as stored in files and settings: a signed 64-bit decimal number whose low 62 bits count 100 ns ticks
/// since 0001-01-01 and whose bit 62 marks the value as UTC.
std::string ToStoredTime(DateTime time);
/// The instant back, in UTC; none for a text that is not a decimal 64-bit number.
std::optional<DateTime> FromStoredTime(std::string_view text);

} // namespace OrvelEngine::Utils
