#include "platform/text/unicode.h"

#include <hb.h>

namespace Platform
{
CharacterClass ClassOf(char32_t codePoint)
{
    // The library numbers the categories class by class; these are the first of each.
    const hb_unicode_general_category_t category =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), codePoint);
    constexpr struct
    {
        hb_unicode_general_category_t first;
        CharacterClass characterClass;
    } LastToFirst[] = {
        {HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR, CharacterClass::Separator},
        {HB_UNICODE_GENERAL_CATEGORY_CURRENCY_SYMBOL, CharacterClass::Symbol},
        {HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION, CharacterClass::Punctuation},
        {HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER, CharacterClass::Number},
        {HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK, CharacterClass::Mark},
        {HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER, CharacterClass::Letter},
    };
    for (const auto& [first, characterClass] : LastToFirst)
    {
        if (category >= first)
        {
            return characterClass;
        }
    }
    return CharacterClass::Other;
}
} // namespace Platform
