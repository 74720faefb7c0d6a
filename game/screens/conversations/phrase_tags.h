#pragma once

#include <string>
#include <string_view>

namespace Game::Windows
{

/// How a phrase is staged. The names are in lower case, and empty when the phrase gives none.
struct PhraseAttributes
{
    std::string expression;
    std::string placeName;
    bool phone = false;
    bool zoom = false;

    bool operator==(const PhraseAttributes&) const = default;
};

struct TaggedPhrase
{
    PhraseAttributes attributes;
    std::string text;
};

/// Splits "<expression=happy,image=garden,phone,zoom> Hello" into its tag block and what is shown. Whatever stands in
/// angle brackets at the very start counts as that block, even markup. `key` names the phrase in error lines, which
/// `logErrors` false leaves out.
TaggedPhrase ParseTags(std::string_view key, std::string_view text, bool logErrors = true);

} // namespace Game::Windows
