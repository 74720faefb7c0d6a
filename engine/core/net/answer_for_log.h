#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// What a log line may show of an answer from outside: a short prefix, with every byte that could break the line or
/// the terminal written as an escape.
namespace OrvelEngine::Net
{

/// The most bytes of an answer that a log line shows.
constexpr std::size_t LoggedAnswerBytes = 256;

/// At most `LoggedAnswerBytes` of `answer`; a control byte, a backslash, a quote and any byte outside ASCII are
/// written as `\xNN` (or `\n`, `\r`, `\t`, `\\`, `\"`), and a cut answer ends with its full length.
std::string AnswerForLog(std::string_view answer);

} // namespace OrvelEngine::Net
