/*
 * Makes an answer's body fit for a log line by hiding credentials in it. ShownAnswerBody first
 * asks AnswersWithCredentials about the address and, if it matches, gives only the body's size.
 * Otherwise it scans the text for quoted names that hint at a secret and masks the string after
 * each. It works on raw text without parsing JSON, so malformed or cut bodies pass through it too.
 */
#include "engine/online/shown_answer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace OrvelEngine::Services
{

namespace
{

// Only `text` is lowered, so `part` must already be in lower case, as the list in NamesSecret is.
bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) != text.end();
}

bool NamesSecret(std::string_view name)
{
    static constexpr std::array<std::string_view, 5> parts{"token", "session", "pass", "jwt", "secret"};
    return std::any_of(parts.begin(), parts.end(),
                       [name](std::string_view part) { return ContainsIgnoringCase(name, part); });
}

/// The end of the JSON string whose first character (after its opening quote) is at `at`: its closing quote, or the
/// end of the text for a string that was cut.
std::size_t StringEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] != '"')
    {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. A lone backslash at the end steps past the text, which the min below brings
        // back.
        at += text[at] == '\\' ? 2 : 1;
    }
    return std::min(at, text.size());
}

std::size_t SkipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
    {
        ++at;
    }
    return at;
}

} // namespace

bool AnswersWithCredentials(std::string_view shownUrl)
{
    std::string_view path = shownUrl.substr(0, std::min(shownUrl.find('?'), shownUrl.size()));
    static constexpr std::array<std::string_view, 6> routes{"register", "auth",    "token",
                                                            "login",    "session", "sessions"};
    // Whole segments are compared, from the last to the first, and case counts: "/prod/auth"
    // matches, "/prod/authors" does not.
    while (!path.empty())
    {
        const std::size_t slash = path.rfind('/');
        const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (std::find(routes.begin(), routes.end(), segment) != routes.end())
        {
            return true;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    }
    return false;
}

std::string ShownAnswerBody(std::string_view shownUrl, std::string_view body)
{
    if (AnswersWithCredentials(shownUrl))
    {
        return "(" + std::to_string(body.size()) + " bytes not shown)";
    }
    std::string shown;
    shown.reserve(body.size());
    std::size_t at = 0;
    while (at < body.size())
    {
        const std::size_t quote = body.find('"', at);
        if (quote == std::string_view::npos)
        {
            shown.append(body.substr(at));
            break;
        }
        const std::size_t end = StringEnd(body, quote + 1);
        shown.append(body.substr(at, std::min(end + 1, body.size()) - at));
        at = end + 1;
        const std::size_t colon = SkipSpace(body, at);
        const std::size_t value = SkipSpace(body, colon + 1);
        // A string is a name only if a colon follows, and just string values are masked. The
        // length tests come first because both positions may lie past the end of a cut body.
        // Otherwise the string stays as copied, and the scan goes on behind it.
        if (colon >= body.size() || body[colon] != ':' || value >= body.size() || body[value] != '"' ||
            !NamesSecret(body.substr(quote + 1, end - quote - 1)))
        {
            continue;
        }
        shown.append(body.substr(at, value + 1 - at));
        const std::size_t valueEnd = StringEnd(body, value + 1);
        const std::string_view secret = body.substr(value + 1, valueEnd - value - 1);
        // A cut value shows nothing of itself; a whole one, as a session id is shown, its last four characters.
        shown.append("...");
        // For example, {"token":"abcdefghijkl"} becomes {"token":"...ijkl"}, while a value of
        // eight characters or fewer leaves just the dots.
        if (valueEnd < body.size() && secret.size() > 8)
        {
            shown.append(secret.substr(secret.size() - 4));
        }
        if (valueEnd < body.size())
        {
            shown.push_back('"');
        }
        at = valueEnd + 1;
    }
    return shown;
}

} // namespace OrvelEngine::Services
