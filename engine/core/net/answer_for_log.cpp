/*
 * Turns bytes received from outside into printable ASCII on a single line. The input is cut before
 * it is escaped, so the limit counts input bytes and the text can grow to four times that.
 */
#include "engine/core/net/answer_for_log.h"

#include <fmt/format.h>

namespace OrvelEngine::Net
{

std::string AnswerForLog(std::string_view answer)
{
    const std::string_view shown = answer.substr(0, LoggedAnswerBytes);
    std::string text;
    text.reserve(shown.size() + 32);
    for (const char c : shown)
    {
        // Where `char` is signed, a byte such as 0xE9 is negative; the cast makes it print as
        // `\xe9` and keeps the range test below right.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += "\\\"";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7f)
            {
                text += fmt::format("\\x{:02x}", byte);
            }
            else
            {
                text += c;
            }
        }
    }
    if (shown.size() < answer.size())
    {
        text += fmt::format("... ({} bytes)", answer.size());
    }
    return text;
}

} // namespace OrvelEngine::Net
