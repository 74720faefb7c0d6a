#pragma once

#include "engine/persistence/locale/locale_group.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game
{

/// The phrases of one dialogue, and a place among them. They are the strings `DIALOGUE_NUMBER_SPEAKER` of a group, in
/// the order in which they were loaded; the number only keeps the keys apart.
class Conversation final : public virtual Object
{
public:
    static constexpr const char* RgxTemplate = R"(\A{0}_\d+_[^_]+\Z)";

    struct Phrase
    {
        static void Describe(Type<Phrase>& type);

        std::string Key;
        /// With its tag block.
        std::string Text;
        std::string CharName;
    };

    static void Describe(Type<Conversation>& type);

    static bool IsConversationExist(const std::string& dialogName, const LocaleGroup& group);
    static bool IsConversationExist(const std::string& dialogName, const std::string& groupName);

    /// A `pattern` chooses the keys in place of the dialogue's name. Finding none is logged.
    Conversation(std::string dialogName, std::shared_ptr<LocaleGroup> group, const std::string& pattern = {});
    Conversation(std::string dialogName, const std::string& groupName, const std::string& pattern = {});

    const std::string& DialogName() const { return dialogName; }
    const std::shared_ptr<LocaleGroup>& Locale() const { return locale; }
    int Count() const { return static_cast<int>(keys.size()); }
    int PhraseIndex() const { return phraseIndex; }
    /// Nothing past either end.
    std::optional<Phrase> CurrentPhrase() const;
    /// Throws std::out_of_range for an index that has no phrase.
    Phrase GetPhrase(int index) const;

    /// Both tell whether they have come to a phrase.
    bool NextPhrase() { return HasPhrase(++phraseIndex); }
    bool PrevPhrase() { return HasPhrase(--phraseIndex); }
    void Reset() { phraseIndex = 0; }

private:
    void Init(const std::string& pattern);
    bool HasPhrase(int index) const { return index >= 0 && index < Count(); }

    std::string dialogName;
    std::shared_ptr<LocaleGroup> locale;
    std::vector<std::string> keys;
    int phraseIndex = 0;
};

} // namespace Game
