#pragma once

#include "platform/json/json_fwd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// Writes compact JSON text, exactly as DumpJson writes the same tree, at the end of a text that its owner keeps, so
/// that a text written again reuses the room of the last one.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(std::string& text) : text(text) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// A member's name; its value follows. Answers where its quoted form starts in the text; it ends before the ":".
    size_t Key(std::string_view name);
    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    /// NaN and the infinities are written as null.
    void Float(double value);
    void String(std::string_view value);
    void Tree(const Json& json);

    /// Set when the text cannot be what DumpJson writes; the owner then writes the tree instead.
    void Fail() { failed = true; }
    bool Failed() const { return failed; }
    const std::string& Text() const { return text; }

private:
    void Separate();

    std::string& text;
    bool comma = false;
    bool failed = false;
};

enum class JsonKind : uint8_t
{
    Null,
    Boolean,
    Integer,
    Unsigned,
    Float,
    String,
    Array,
    Object,
};

/// A JSON text read into one flat list of values whose room is kept from one text to the next. An object's members
/// are its name, as a text, and then its value. Texts this reader is unsure of are refused, for ParseJson to read.
class JsonDocument
{
public:
    struct Value
    {
        JsonKind kind = JsonKind::Null;
        /// The index after this value and everything in it.
        uint32_t end = 0;
        union {
            bool boolean;
            int64_t integer;
            uint64_t unsigned_;
            double real;
            struct
            {
                uint32_t offset;
                uint32_t length;
            } text;
        };
    };

    /// False when the text is malformed or this reader may not read it as ParseJson would.
    bool Read(std::string_view text);
    const Value& At(uint32_t index) const { return values[index]; }
    std::string_view TextAt(uint32_t index) const
    {
        return std::string_view(texts).substr(values[index].text.offset, values[index].text.length);
    }

private:
    friend class JsonTextReader;

    std::vector<Value> values;
    std::string texts;
};

/// A value in a JsonDocument.
class JsonView
{
public:
    JsonView() = default;
    JsonView(const JsonDocument* document, uint32_t index) : document(document), index(index) {}

    explicit operator bool() const { return document != nullptr; }
    JsonKind Kind() const { return Value().kind; }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    /// Null, or a list or object without entries.
    bool Empty() const { return IsNull() || ((IsArray() || IsObject()) && Value().end == index + 1); }
    std::string_view Text() const { return document->TextAt(index); }

    /// The member of that name, or else one that differs only in case, as FindJsonMember finds it in the tree: when
    /// a name repeats, its last value. None when there is none or this is no object.
    JsonView Find(std::string_view name) const;

    /// A list's elements or an object's members, as views; a member's view is its name, whose value follows.
    class Iterator
    {
    public:
        Iterator(const JsonDocument* document, uint32_t index, bool members)
            : document(document), index(index), members(members)
        {
        }
        JsonView operator*() const { return {document, index}; }
        /// The value of the member that this names.
        JsonView MemberValue() const { return {document, index + 1}; }
        Iterator& operator++()
        {
            index = document->At(members ? index + 1 : index).end;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index != other.index; }

    private:
        const JsonDocument* document;
        uint32_t index;
        bool members;
    };
    Iterator begin() const { return {document, index + 1, IsObject()}; }
    Iterator end() const { return {document, Value().end, IsObject()}; }

    /// The same value as a tree, as ParseJson reads it.
    Json ToTree() const;
    /// A value that is no text, list or object, as a tree: making it takes no memory.
    Json Scalar() const;

private:
    const JsonDocument::Value& Value() const { return document->At(index); }

    const JsonDocument* document = nullptr;
    uint32_t index = 0;
};

/// Reads a text into a document of this thread's that stays for the parsed text's lifetime; reads under way at once
/// take documents of their own.
class ParsedJsonText
{
public:
    explicit ParsedJsonText(std::string_view text);
    ~ParsedJsonText();
    ParsedJsonText(const ParsedJsonText&) = delete;
    ParsedJsonText& operator=(const ParsedJsonText&) = delete;

    /// None when the text must go through ParseJson.
    JsonView Root() const { return root; }

private:
    JsonDocument* document = nullptr;
    std::unique_ptr<JsonDocument> own;
    JsonView root;
};

} // namespace Platform
