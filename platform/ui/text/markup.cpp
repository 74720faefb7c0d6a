/*
 * Splits a source string into plain characters and a style for each one. Parse walks the UTF-8
 * text and hands what stands between angle brackets to the Parser, whose running style is copied
 * onto every character that it adds. A tag that isn't understood stays in the text.
 */
#include "platform/ui/text/markup.h"

#include "platform/text/utf8.h"

namespace Platform
{

namespace
{

constexpr char32_t IconStandIn = 0xfffc;

class Parser
{
public:
    explicit Parser(StyledText& text) : text(text) {}

    void Add(char32_t character)
    {
        text.characters.push_back(character);
        text.styles.push_back(style);
    }

    /// False when what stands between the brackets is no tag.
    bool ApplyTag(std::string_view tag)
    {
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos)
        {
            return ApplyPlainTag(tag);
        }
        std::string_view value = tag.substr(equals + 1);
        // The length check keeps a lone quote, which is both first and last, from being cut as a
        // pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        {
            value = value.substr(1, value.size() - 2);
        }
        return ApplyTagWithValue(tag.substr(0, equals), value);
    }

private:
    bool ApplyPlainTag(std::string_view tag)
    {
        if (tag == "b" || tag == "/b")
        {
            // Bold is a flag, not a depth: one closing tag ends it however many were opened.
            style.bold = tag == "b";
        }
        else if (tag == "br")
        {
            Add('\n');
        }
        else if (tag == "/link")
        {
            style.link = CharacterStyle::None;
        }
        else if (tag == "/color")
        {
            CloseColor();
        }
        else
        {
            return false;
        }
        return true;
    }

    bool ApplyTagWithValue(std::string_view name, std::string_view value)
    {
        // A colour that can't be parsed matches no branch, so the tag stays visible as text.
        if (const auto color = name == "color" ? Color::Parse(value) : std::nullopt)
        {
            // Keeps the colour in force outside, or none at the outermost level, for CloseColor to
            // restore.
            outerColors.push_back(std::exchange(style.color, color));
        }
        else if (name == "link")
        {
            style.link = static_cast<int>(text.links.size());
            text.links.emplace_back(value);
        }
        else if (name == "sprite name")
        {
            Add(IconStandIn);
            // Only the character just added gets the icon; the running style never carries one.
            text.styles.back().icon = static_cast<int>(text.icons.size());
            text.icons.emplace_back(value);
        }
        else
        {
            return false;
        }
        return true;
    }

    void CloseColor()
    {
        if (outerColors.empty())
        {
            return;
        }
        style.color = outerColors.back();
        outerColors.pop_back();
    }

    StyledText& text;
    CharacterStyle style;
    std::vector<std::optional<Color>> outerColors;
};

} // namespace

void StyledText::Parse(std::string_view source, bool markup)
{
    characters.clear();
    styles.clear();
    links.clear();
    icons.clear();

    Parser parser(*this);
    for (std::size_t position = 0; position < source.size();)
    {
        const char32_t character = Utf8::Next(source, position);
        // A second '<' before the next '>' makes the first an ordinary character, and the search
        // starts anew at the second.
        const std::size_t end = markup && character == '<' ? source.find_first_of("<>", position) : source.npos;
        if (end != source.npos && source[end] == '>' && parser.ApplyTag(source.substr(position, end - position)))
        {
            position = end + 1;
        }
        else if (character != '\r')
        {
            parser.Add(character == '\t' ? U' ' : character);
        }
    }
}

} // namespace Platform
