/*
 * Finds a dialogue's phrases by matching the keys of a locale group against a regular expression,
 * then walks through them by index. The constructors end in Init, which collects the keys once;
 * texts are looked up only when GetPhrase builds a phrase. The index may step outside the list,
 * where CurrentPhrase is empty, and a step back returns to a phrase.
 */
#include "game/screens/conversations/conversation.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "platform/types/type.h"

namespace Game
{

namespace
{

std::shared_ptr<LocaleGroup> GroupOrEmpty(const std::string& groupName)
{
    return LocaleManager::Instance()->GetGroup(groupName, true);
}

} // namespace

void Conversation::Phrase::Describe(Type<Phrase>& type)
{
    type.Field("Key", &Phrase::Key).Field("Text", &Phrase::Text).Field("CharName", &Phrase::CharName);
}

void Conversation::Describe(Type<Conversation>& type)
{
    using Name = const std::string&;
    // Two overloads share the name IsConversationExist, so each cast picks the one to register.
    type.Constructor<std::string, std::string, std::string>({""})
        .Constructor<std::string, std::shared_ptr<LocaleGroup>, std::string>({""})
        .Constant("RgxTemplate", std::string(RgxTemplate))
        .StaticMethod("IsConversationExist", static_cast<bool (*)(Name, Name)>(&IsConversationExist))
        .StaticMethod("IsConversationExist", static_cast<bool (*)(Name, const LocaleGroup&)>(&IsConversationExist))
        .Property("DialogName", &Conversation::DialogName)
        .Property("Locale", &Conversation::Locale)
        .Property("Count", &Conversation::Count)
        .Property("PhraseIndex", &Conversation::PhraseIndex)
        .Property("CurrentPhrase", &Conversation::CurrentPhrase)
        .Method("GetPhrase", &Conversation::GetPhrase)
        .Method("NextPhrase", &Conversation::NextPhrase)
        .Method("PrevPhrase", &Conversation::PrevPhrase)
        .Method("Reset", &Conversation::Reset);
}

// For "intro" the pattern becomes \Aintro_\d+_[^_]+\Z. It matches "intro_01_anna", but neither
// "my_intro_01_anna" nor "intro_01_anna_b", because it covers the whole key and the speaker can't
// contain an underscore.
bool Conversation::IsConversationExist(const std::string& dialogName, const LocaleGroup& group)
{
    return group.IsAnyKeyMatchRegex(Format(RgxTemplate, dialogName));
}

bool Conversation::IsConversationExist(const std::string& dialogName, const std::string& groupName)
{
    return IsConversationExist(dialogName, *GroupOrEmpty(groupName));
}

Conversation::Conversation(std::string dialogName, std::shared_ptr<LocaleGroup> group, const std::string& pattern)
    : dialogName(std::move(dialogName)), locale(std::move(group))
{
    Init(pattern);
}

Conversation::Conversation(std::string dialogName, const std::string& groupName, const std::string& pattern)
    : Conversation(std::move(dialogName), GroupOrEmpty(groupName), pattern)
{
}

void Conversation::Init(const std::string& pattern)
{
    // A null group is treated like one without matches: the error is logged, and the object stays
    // usable with a Count of 0.
    if (locale)
    {
        keys = locale->GetKeysByRegex(pattern.empty() ? Format(RgxTemplate, dialogName) : pattern);
    }
    if (keys.empty())
    {
        EngineLog.ErrorFormat("Conversation: There is no conversation with key '{0}'.", dialogName);
    }
}

std::optional<Conversation::Phrase> Conversation::CurrentPhrase() const
{
    // The check keeps GetPhrase from throwing when the index has run past an end.
    return HasPhrase(phraseIndex) ? std::optional(GetPhrase(phraseIndex)) : std::nullopt;
}

Conversation::Phrase Conversation::GetPhrase(int index) const
{
    // A negative index turns into a huge unsigned one, so at() rejects it as well.
    const std::string& key = keys.at(static_cast<std::size_t>(index));
    // The speaker is what follows the last underscore: in "intro_01_anna" that is at position 8,
    // and the rest from 9 is "anna". A custom pattern may let through a key without one; npos + 1
    // then wraps to 0, and the whole key becomes the name.
    return {key, locale->GetString(key), key.substr(key.rfind('_') + 1)};
}

} // namespace Game
