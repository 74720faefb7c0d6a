/*
 * Turns values into JSON text and JSON text back into values. The writer appends to a string its
 * owner holds, and one flag carries between calls whether the next item needs a comma. The reader
 * makes one pass over the text and lays the values out in a flat list in the order they appear,
 * with decoded strings gathered in a single buffer. Views are a document pointer and an index into
 * that list, so they find members and build trees without reading the text again. ParsedJsonText
 * lends out a document per read, and its views hold good while it lives.
 */
#include "platform/json/json_text.h"

#include "platform/json/json.h"
#include "platform/text/strings.h"

#include <charconv>
#include <cmath>

namespace Platform
{
namespace
{

/// The length of the well-formed UTF-8 sequence at `at`, or 0.
size_t Utf8Length(std::string_view text, size_t at)
{
    // An offset past the end reads as 0, which fails each tail test below, so a sequence cut off
    // by the end of the text is refused without a separate length check.
    const auto byte = [&](size_t offset) {
        return at + offset < text.size() ? static_cast<uint8_t>(text[at + offset]) : uint8_t{0};
    };
    const auto tail = [&](size_t offset, uint8_t low = 0x80, uint8_t high = 0xbf) {
        const uint8_t value = byte(offset);
        return value >= low && value <= high;
    };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
    {
        return 1;
    }
    // Leads 0xc0 and 0xc1 are left out because they could only spell characters below 0x80 in two
    // bytes.
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        return tail(1) ? 2 : 0;
    }
    if (lead >= 0xe0 && lead <= 0xef)
    {
        // After 0xe0 a second byte below 0xa0 would be an overlong form; after 0xed one above 0x9f
        // would encode a surrogate, as ED A0 80 would give U+D800.
        const uint8_t low = lead == 0xe0 ? 0xa0 : 0x80;
        const uint8_t high = lead == 0xed ? 0x9f : 0xbf;
        return tail(1, low, high) && tail(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4)
    {
        // The same narrowing for four bytes: F0 80 to F0 8F would be overlong, and F4 90 upwards
        // would pass U+10FFFF.
        const uint8_t low = lead == 0xf0 ? 0x90 : 0x80;
        const uint8_t high = lead == 0xf4 ? 0x8f : 0xbf;
        return tail(1, low, high) && tail(2) && tail(3) ? 4 : 0;
    }
    // Reached by stray continuation bytes, by 0xc0 and 0xc1, and by 0xf5 and above.
    return 0;
}

bool IsUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();)
    {
        const size_t length = Utf8Length(text, at);
        if (length == 0)
        {
            return false;
        }
        at += length;
    }
    return true;
}

/// Deeper texts are left to ParseJson, which refuses them with its own message.
constexpr size_t MaxDepth = 200;

} // namespace

// The flag is true once a value or container is complete and false right after an opening bracket
// or a name's colon. Each method that starts an item calls this first and sets the flag
// afterwards; the End methods skip it, as no comma may stand before a closing bracket.
void JsonTextWriter::Separate()
{
    if (comma)
    {
        text += ',';
    }
}

void JsonTextWriter::BeginObject()
{
    Separate();
    text += '{';
    comma = false;
}

void JsonTextWriter::EndObject()
{
    text += '}';
    comma = true;
}

void JsonTextWriter::BeginArray()
{
    Separate();
    text += '[';
    comma = false;
}

void JsonTextWriter::EndArray()
{
    text += ']';
    comma = true;
}

// The comma goes in before the position is taken, so the answer points at the opening quote: after
// {"a":1 (six characters) the name b starts at 7. String calls Separate too, hence the flag is
// cleared before it, and again after the colon so that the value gets no comma.
size_t JsonTextWriter::Key(std::string_view name)
{
    Separate();
    comma = false;
    const size_t start = text.size();
    String(name);
    text += ':';
    comma = false;
    return start;
}

void JsonTextWriter::Null()
{
    Separate();
    text += "null";
    comma = true;
}

void JsonTextWriter::Boolean(bool value)
{
    Separate();
    text += value ? "true" : "false";
    comma = true;
}

void JsonTextWriter::Integer(int64_t value)
{
    Separate();
    // The longest 64-bit integers take 20 characters, sign included, so the conversion cannot run
    // out of room.
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), written.ptr);
    comma = true;
}

void JsonTextWriter::Unsigned(uint64_t value)
{
    Separate();
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), written.ptr);
    comma = true;
}

void JsonTextWriter::Float(double value)
{
    // Handled ahead of Separate because Null separates for itself; the other order would write two
    // commas.
    if (!std::isfinite(value))
    {
        Null();
        return;
    }
    Separate();
    std::array<char, 64> digits{};
    // The tree's own shortest form, with ".0" after whole numbers.
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), end);
    comma = true;
}

void JsonTextWriter::String(std::string_view value)
{
    Separate();
    comma = true;
    // Checked before the opening quote is written, since the text DumpJson gives already has its
    // quotes.
    if (!IsUtf8(value))
    {
        // Malformed sequences are replaced as the tree's writer replaces them.
        text += DumpJson(Json(std::string(value)));
        return;
    }
    static constexpr std::string_view Hex = "0123456789abcdef";
    text += '"';
    // Start of the run not copied yet. Bytes that need no escape are appended in runs: for a"b the
    // quote at 1 flushes a, moves this to 2 and adds the escape, and b is copied after the loop.
    size_t plain = 0;
    for (size_t at = 0; at < value.size(); ++at)
    {
        const auto byte = static_cast<uint8_t>(value[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
        {
            continue;
        }
        text.append(value.substr(plain, at - plain));
        plain = at + 1;
        switch (byte)
        {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\b':
            text += "\\b";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\f':
            text += "\\f";
            break;
        case '\r':
            text += "\\r";
            break;
        default:
            text += "\\u00";
            text += Hex[byte >> 4];
            text += Hex[byte & 0xf];
        }
    }
    text.append(value.substr(plain));
    text += '"';
}

void JsonTextWriter::Tree(const Json& json)
{
    switch (json.type())
    {
    case Json::value_t::null:
        Null();
        break;
    case Json::value_t::boolean:
        Boolean(json.get<bool>());
        break;
    case Json::value_t::number_integer:
        Integer(json.get<int64_t>());
        break;
    case Json::value_t::number_unsigned:
        Unsigned(json.get<uint64_t>());
        break;
    case Json::value_t::number_float:
        Float(json.get<double>());
        break;
    case Json::value_t::string:
        String(json.get_ref<const std::string&>());
        break;
    case Json::value_t::array:
        BeginArray();
        for (const Json& element : json)
        {
            Tree(element);
        }
        EndArray();
        break;
    case Json::value_t::object:
        BeginObject();
        for (const auto& [name, member] : json.items())
        {
            Key(name);
            Tree(member);
        }
        EndObject();
        break;
    default:
        // Binary values have no text of this writer's.
        Fail();
        // A null still fills the place, so that the separators and brackets around it stay well
        // formed while Failed tells the owner to discard the text.
        Null();
    }
}

/// Reads what ParseJson reads but for what it refuses and for numbers past 64 bits, surrogates that pair with
/// nothing, malformed comments and very deep nesting, for which it answers false.
class JsonTextReader
{
public:
    JsonTextReader(JsonDocument& document, std::string_view text) : document(document), text(text) {}

    // Clearing keeps the capacity of both buffers for the next text. After a false answer the
    // document may hold part of the values, so its content counts only when this answers true. The
    // last test refuses anything left after the root value.
    bool Read()
    {
        document.values.clear();
        document.texts.clear();
        if (text.starts_with("\xEF\xBB\xBF"))
        {
            at = 3;
        }
        return Space() && Value(0) && Space() && at == text.size();
    }

private:
    // Skips blanks and both kinds of comment. True also when there was nothing to skip; false
    // means a slash that starts no complete comment.
    bool Space()
    {
        while (at < text.size())
        {
            const char next = text[at];
            if (next == ' ' || next == '\t' || next == '\n' || next == '\r')
            {
                ++at;
            }
            else if (next == '/' && at + 1 < text.size() && text[at + 1] == '/')
            {
                // Either line break ends the comment; the \n of a \r\n pair is taken as a blank on
                // the next pass. A comment may also run to the end of the text.
                at = text.find_first_of("\n\r", at + 2);
                at = at == std::string_view::npos ? text.size() : at + 1;
            }
            else if (next == '/' && at + 1 < text.size() && text[at + 1] == '*')
            {
                const size_t close = text.find("*/", at + 2);
                if (close == std::string_view::npos)
                {
                    return false;
                }
                at = close + 2;
            }
            else if (next == '/')
            {
                return false;
            }
            else
            {
                break;
            }
        }
        return true;
    }

    // Appends a value whose end is the next index, which is right for scalars, strings and empty
    // containers; Container moves it for the rest. Callers get an index and not a reference,
    // because a later push_back may move the list.
    uint32_t Add(JsonKind kind)
    {
        JsonDocument::Value value;
        value.kind = kind;
        value.integer = 0;
        value.end = static_cast<uint32_t>(document.values.size() + 1);
        document.values.push_back(value);
        return static_cast<uint32_t>(document.values.size() - 1);
    }

    // Matches the word alone, not what follows: in truex the x is left for the caller, which finds
    // neither a separator nor the end there and refuses the text.
    bool Literal(std::string_view word)
    {
        if (text.substr(at, word.size()) != word)
        {
            return false;
        }
        at += word.size();
        return true;
    }

    // Blanks must have been skipped already. Values are added before they are checked in several
    // cases, which does no harm because a false answer ends the whole read.
    bool Value(size_t depth)
    {
        if (at >= text.size())
        {
            return false;
        }
        switch (text[at])
        {
        case '{':
            return Container(depth, '}', JsonKind::Object);
        case '[':
            return Container(depth, ']', JsonKind::Array);
        case '"':
            return String();
        case 't':
            document.values[Add(JsonKind::Boolean)].boolean = true;
            return Literal("true");
        case 'f':
            document.values[Add(JsonKind::Boolean)].boolean = false;
            return Literal("false");
        case 'n':
            Add(JsonKind::Null);
            return Literal("null");
        default:
            return Number();
        }
    }

    bool Container(size_t depth, char close, JsonKind kind)
    {
        // The root is at depth 0, so 200 nested containers are read and the 201st is refused. This
        // also bounds the recursion here and in ToTree.
        if (depth >= MaxDepth)
        {
            return false;
        }
        const uint32_t index = Add(kind);
        ++at;
        if (!Space())
        {
            return false;
        }
        // The end stays at index + 1, which is how JsonView::Empty recognises a container without
        // entries.
        if (at < text.size() && text[at] == close)
        {
            ++at;
            return true;
        }
        while (true)
        {
            if (kind == JsonKind::Object)
            {
                // The name is stored as an ordinary string value directly before its member's
                // value, the layout that Find and the iterator rely on when they use index + 1.
                if (at >= text.size() || text[at] != '"' || !String() || !Space() || at >= text.size() ||
                    text[at] != ':')
                {
                    return false;
                }
                ++at;
                if (!Space())
                {
                    return false;
                }
            }
            if (!Value(depth + 1) || !Space() || at >= text.size())
            {
                return false;
            }
            const char next = text[at++];
            if (next == close)
            {
                break;
            }
            // After a comma the loop demands another entry, so a trailing comma as in [1,] is
            // refused.
            if (next != ',' || !Space())
            {
                return false;
            }
        }
        // Everything inside has been added by now. For {"a":[1,2]} the list is object 0, name 1,
        // array 2 and numbers 3 and 4; both containers end at 5, so a step past either skips its
        // content at once.
        document.values[index].end = static_cast<uint32_t>(document.values.size());
        return true;
    }

    static int HexDigit(char digit)
    {
        if (digit >= '0' && digit <= '9')
        {
            return digit - '0';
        }
        if (digit >= 'a' && digit <= 'f')
        {
            return digit - 'a' + 10;
        }
        if (digit >= 'A' && digit <= 'F')
        {
            return digit - 'A' + 10;
        }
        return -1;
    }

    /// The four hex digits after "\u" at `at`, or -1.
    int32_t Unit()
    {
        // Six characters are needed: the backslash, the u and four digits. The position moves only
        // on success.
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        {
            return -1;
        }
        int32_t unit = 0;
        for (size_t digit = at + 2; digit < at + 6; ++digit)
        {
            const int value = HexDigit(text[digit]);
            if (value < 0)
            {
                return -1;
            }
            unit = unit * 16 + value;
        }
        at += 6;
        return unit;
    }

    // Appends a code point as UTF-8, six bits to each continuation byte: 0x20ac gives E2 82 AC.
    // String lets no lone surrogate through, and the largest pair gives 0x10ffff, so four bytes
    // suffice.
    void Encode(uint32_t code)
    {
        std::string& out = document.texts;
        if (code < 0x80)
        {
            out += static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        else
        {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    // Expects the position at the opening quote. The decoded bytes go to the end of the shared
    // buffer and the value records where they lie.
    bool String()
    {
        const uint32_t index = Add(JsonKind::String);
        const auto offset = static_cast<uint32_t>(document.texts.size());
        ++at;
        while (true)
        {
            if (at >= text.size())
            {
                return false;
            }
            const auto byte = static_cast<uint8_t>(text[at]);
            if (byte == '"')
            {
                ++at;
                break;
            }
            if (byte < 0x20)
            {
                return false;
            }
            if (byte != '\\')
            {
                // Copies a whole sequence at a time, and refuses malformed UTF-8 instead of
                // replacing it.
                const size_t length = Utf8Length(text, at);
                if (length == 0)
                {
                    return false;
                }
                document.texts.append(text.substr(at, length));
                at += length;
                continue;
            }
            if (at + 1 >= text.size())
            {
                return false;
            }
            const char escaped = text[at + 1];
            // The two strings run in parallel: the character at a place in the first decodes to
            // the one at the same place in the second.
            static constexpr std::string_view From = "\"\\/bfnrt";
            static constexpr std::string_view To = "\"\\/\b\f\n\r\t";
            if (const size_t found = From.find(escaped); found != std::string_view::npos)
            {
                document.texts += To[found];
                at += 2;
                continue;
            }
            // Any other escape ends up here. Unit checks for the u itself, so \x is refused, as is
            // a low surrogate that comes first.
            const int32_t unit = Unit();
            if (unit < 0 || (unit >= 0xdc00 && unit <= 0xdfff))
            {
                return false;
            }
            if (unit >= 0xd800 && unit <= 0xdbff)
            {
                const int32_t low = Unit();
                if (low < 0xdc00 || low > 0xdfff)
                {
                    return false;
                }
                // Each half carries ten bits: d83d and de00 give 0x10000 + 0xf400 + 0x200 =
                // 0x1f600.
                Encode(0x10000 + ((static_cast<uint32_t>(unit) - 0xd800) << 10) +
                       (static_cast<uint32_t>(low) - 0xdc00));
            }
            else
            {
                Encode(static_cast<uint32_t>(unit));
            }
        }
        // An offset and a length, not a pointer, because the buffer may move as it grows.
        document.values[index].text = {offset, static_cast<uint32_t>(document.texts.size() - offset)};
        return true;
    }

    // Walks the JSON grammar first and converts afterwards, since from_chars alone would accept
    // forms that JSON does not, such as leading zeros.
    bool Number()
    {
        const size_t start = at;
        const auto digits = [&] {
            const size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            {
                ++at;
            }
            return at > first;
        };
        if (at < text.size() && text[at] == '-')
        {
            ++at;
        }
        // No digit may follow a leading zero: 01 stops after the 0, and the caller refuses the 1.
        if (at < text.size() && text[at] == '0')
        {
            ++at;
        }
        else if (!digits())
        {
            return false;
        }
        bool integral = true;
        if (at < text.size() && text[at] == '.')
        {
            ++at;
            integral = false;
            if (!digits())
            {
                return false;
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
        {
            ++at;
            integral = false;
            if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            {
                ++at;
            }
            if (!digits())
            {
                return false;
            }
        }
        const char* first = text.data() + start;
        const char* last = text.data() + at;
        // The spelling picks the kind: 5 is Unsigned, -5 and -0 are Integer, 5.0 and 5e0 are
        // Float. An integer that overflows, such as 18446744073709551616, is refused and not
        // turned into a double.
        if (integral && *first != '-')
        {
            uint64_t number = 0;
            const auto read = std::from_chars(first, last, number);
            document.values[Add(JsonKind::Unsigned)].unsigned_ = number;
            return read.ec == std::errc() && read.ptr == last;
        }
        if (integral)
        {
            int64_t number = 0;
            const auto read = std::from_chars(first, last, number);
            document.values[Add(JsonKind::Integer)].integer = number;
            return read.ec == std::errc() && read.ptr == last;
        }
        double number = 0;
        const auto read = std::from_chars(first, last, number);
        document.values[Add(JsonKind::Float)].real = number;
        // Past the range of doubles ParseJson has an answer of its own.
        return read.ec == std::errc() && read.ptr == last && std::isfinite(number) &&
               (number != 0 || Zero(first, last));
    }

    /// Whether a number's digits are all zeros, so that reading 0 lost nothing.
    static bool Zero(const char* first, const char* last)
    {
        // Stops at the exponent, whose digits do not matter: 0e5 is a true zero, while 1e-400 has
        // a nonzero digit and is refused. A sign or point is passed over.
        for (; first != last && *first != 'e' && *first != 'E'; ++first)
        {
            if (*first >= '1' && *first <= '9')
            {
                return false;
            }
        }
        return true;
    }

    JsonDocument& document;
    std::string_view text;
    size_t at = 0;
};

bool JsonDocument::Read(std::string_view text)
{
    // Indices, offsets and lengths are 32 bits wide. Each value takes at least one character of
    // text and decoding does not lengthen a string, so below this limit they all fit.
    if (text.size() >= UINT32_MAX / 2)
    {
        return false;
    }
    return JsonTextReader(*this, text).Read();
}

// The view must refer to a value, as IsObject reads through the document. One pass looks for both
// kinds of match, and an exact one wins wherever it stands.
JsonView JsonView::Find(std::string_view name) const
{
    if (!IsObject())
    {
        return {};
    }
    // 0 can mean "not found" because index 0 is the root, which is never a member's name or value.
    uint32_t exact = 0;
    uint32_t similar = 0;
    for (Iterator member = begin(); member != end(); ++member)
    {
        const JsonView key = *member;
        const std::string_view text = key.Text();
        if (text == name)
        {
            // The loop goes on after a match, so a later repeat of the name replaces this one.
            exact = key.index + 1;
        }
        else if (similar == 0 && Strings::EqualsIgnoreCase(text, name))
        {
            similar = key.index;
        }
    }
    if (exact != 0)
    {
        return {document, exact};
    }
    if (similar == 0)
    {
        return {};
    }
    // A name that repeats keeps its first place and its last value.
    const std::string_view key = document->TextAt(similar);
    uint32_t value = similar + 1;
    // Looks for repeats of the similar name in its own spelling: with {"Ab":1,"AB":2,"Ab":3}, a
    // search for ab settles on Ab and answers 3.
    for (Iterator member = begin(); member != end(); ++member)
    {
        if ((*member).Text() == key)
        {
            value = member.MemberValue().index;
        }
    }
    return {document, value};
}

Json JsonView::Scalar() const
{
    switch (Kind())
    {
    case JsonKind::Boolean:
        return Json(Value().boolean);
    case JsonKind::Integer:
        return Json(Value().integer);
    case JsonKind::Unsigned:
        return Json(Value().unsigned_);
    case JsonKind::Float:
        return Json(Value().real);
    // Null comes here, but so would strings, lists and objects, which therefore give null; ToTree
    // handles those three before calling this.
    default:
        return Json();
    }
}

Json JsonView::ToTree() const
{
    switch (Kind())
    {
    case JsonKind::String:
        return Json(std::string(Text()));
    case JsonKind::Array: {
        Json::array_t array;
        for (const JsonView element : *this)
        {
            array.push_back(element.ToTree());
        }
        return Json(std::move(array));
    }
    case JsonKind::Object: {
        Json::object_t object;
        for (Iterator member = begin(); member != end(); ++member)
        {
            // Assigning by name lets a repeated name overwrite the earlier value, in step with
            // Find.
            object[std::string((*member).Text())] = member.MemberValue().ToTree();
        }
        return Json(std::move(object));
    }
    default:
        return Scalar();
    }
}

namespace
{

/// Documents of this thread, one for each read under way.
struct DocumentPool
{
    std::array<JsonDocument, 4> documents;
    std::array<bool, 4> used{};
};

// Each thread has its own pool, so the flags need no lock. The buffers keep their room between
// reads for as long as the thread runs.
thread_local DocumentPool pool;

} // namespace

// Takes the first free document of the pool. While all four are in use, a further read allocates
// one that it owns. If the read fails, the root stays empty, but the document remains taken until
// destruction.
ParsedJsonText::ParsedJsonText(std::string_view text)
{
    for (size_t index = 0; index < pool.documents.size() && document == nullptr; ++index)
    {
        if (!pool.used[index])
        {
            pool.used[index] = true;
            document = &pool.documents[index];
        }
    }
    if (document == nullptr)
    {
        own = std::make_unique<JsonDocument>();
        document = own.get();
    }
    if (document->Read(text))
    {
        // The outermost value is added first, so it is at index 0.
        root = JsonView(document, 0);
    }
}

// The slot is found from the document's place in the current thread's pool, so the object must be
// destroyed on the thread that made it. Views and texts taken from it must not be used afterwards,
// as the next read may reuse the document.
ParsedJsonText::~ParsedJsonText()
{
    if (!own)
    {
        pool.used[static_cast<size_t>(document - pool.documents.data())] = false;
    }
}

} // namespace Platform
