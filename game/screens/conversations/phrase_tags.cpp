/*
 * Cuts the leading tag block off a phrase and turns it into attributes. ParseTags finds the block
 * and splits it at commas, and ApplyTag handles one tag at a time, adding to the same attributes.
 * Text without a block comes back whole, with default attributes.
 */
#include "game/screens/conversations/phrase_tags.h"

#include "engine/core/logger.h"
#include "platform/text/strings.h"

namespace Game::Windows
{

namespace
{

const ConsoleLogger Logger("WinConversation");

constexpr std::size_t ShortestTaggedText = 3;

void ApplyTag(std::string_view key, const std::string& tag, bool logErrors, PhraseAttributes& attributes)
{
    const std::vector<std::string> parts = Strings::Split(Strings::ToLower(tag), '=');
    const std::string& name = parts.front();
    if (name == "zoom")
    {
        attributes.zoom = true;
    }
    else if (name == "phone")
    {
        attributes.phone = true;
    }
    else if (name == "expression" || name == "image")
    {
        // Both "image" and "image=a=b" fail this; the value is then cleared, even one that an
        // earlier tag set.
        const bool hasOneValue = parts.size() == 2;
        if (!hasOneValue && logErrors)
        {
            Logger.ErrorFormat(R"(Incorrect tag "{0}" in phrase "{1}")", name, key);
        }
        (name == "image" ? attributes.placeName : attributes.expression) = hasOneValue ? parts.back() : std::string();
    }
}

} // namespace

TaggedPhrase ParseTags(std::string_view key, std::string_view text, bool logErrors)
{
    const std::size_t end = text.find('>');
    // The length is that of the whole text: "<>" stays as it is, while "<>x" becomes "x".
    if (text.size() < ShortestTaggedText || text.front() != '<' || end == std::string_view::npos)
    {
        return {{}, std::string(text)};
    }
    PhraseAttributes attributes;
    for (const std::string& tag : Strings::Split(text.substr(1, end - 1), ',', Strings::SplitOptions::RemoveEmpty))
    {
        ApplyTag(key, tag, logErrors, attributes);
    }
    text.remove_prefix(end + 1);
    if (text.starts_with(' '))
    {
        text.remove_prefix(1);
    }
    return {std::move(attributes), std::string(text)};
}

} // namespace Game::Windows
