#pragma once

#include "platform/core/block_pool.h"
#include "platform/core/signal.h"
#include "platform/text/enum_names.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

namespace Platform
{

class Callable;
class Table;
class TypeInfo;
class Value;

/// How a C++ type becomes a Value and back: `static Value To(const T&)` and `static std::optional<T> From(const
/// Value&)`. converters.h covers numbers, texts, enumerations, objects, structs, containers and callbacks.
template <class T>
struct ValueConverter;

struct EnumValue
{
    const TypeInfo* type;
    std::int64_t number;

    bool operator==(const EnumValue&) const = default;
};

/// Anything that passes between C++, scripts, templates and windows: nothing, a flag, an integer, a float, a text, an
/// enumeration value or an object. Tables, functions, types and copies of structs are objects. A value keeps an object
/// that a std::shared_ptr holds alive, and holds any other weakly.
class Value
{
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    Value(const char* text) : data(std::string(text)) {}
    Value(std::string text) : data(std::move(text)) {}
    Value(std::string_view text) : data(std::string(text)) {}
    Value(EnumValue value) : data(value) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T number)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            data.emplace<bool>(number);
        }
        else if constexpr (std::is_integral_v<T>)
        {
            data.emplace<std::int64_t>(static_cast<std::int64_t>(number));
        }
        else
        {
            data.emplace<double>(number);
        }
    }

    template <class T>
        requires std::is_enum_v<T>
    Value(T value) : Value(From(value))
    {
    }

    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(T* object) : Value(From(object))
    {
    }

    template <class T>
    Value(const std::shared_ptr<T>& object) : Value(From(object))
    {
    }

    template <class T>
    Value(const Ref<T>& object) : Value(From(object))
    {
    }

    /// Makes a value of anything that has a converter; the constructors cover only the plain cases.
    template <class T>
    static Value From(const T& source)
    {
        if constexpr (std::is_same_v<T, Value> || std::is_array_v<T> || std::is_null_pointer_v<T> ||
                      std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view> ||
                      std::is_same_v<T, std::nullopt_t>)
        {
            return Value(source);
        }
        else
        {
            return ValueConverter<T>::To(source);
        }
    }

    static Value OfObject(const Object* object);
    /// Does not keep the object alive, whoever holds it; neither does a script that is given this value.
    static Value Weakly(const Object* object);
    bool IsWeak() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    const bool* IfBool() const { return std::get_if<bool>(&data); }
    const std::int64_t* IfInteger() const { return std::get_if<std::int64_t>(&data); }
    const double* IfFloat() const { return std::get_if<double>(&data); }
    const std::string* IfText() const { return std::get_if<std::string>(&data); }
    const EnumValue* IfEnum() const { return std::get_if<EnumValue>(&data); }
    bool IsNumber() const { return IfInteger() || IfFloat(); }
    /// Also true when the object is gone.
    bool IsObject() const { return std::holds_alternative<Held>(data); }
    /// Null when the value is no object, or its object is gone.
    Object* IfObject() const;

    /// The value as a T, or nothing when it is of another kind. A float is an integer only when it is whole; a text
    /// or an integer may name an enumerator; nothing is a null pointer, an empty callback or an empty optional.
    template <class T>
    std::optional<T> TryGet() const
    {
        return ValueConverter<T>::From(*this);
    }

    /// Like TryGet, but throws when the value does not fit.
    template <class T>
    T Get() const
    {
        auto result = TryGet<T>();
        if (!result)
        {
            ThrowMismatch(typeid(T));
        }
        return std::move(*result);
    }

    template <class T>
    T GetOr(T fallback) const
    {
        return TryGet<T>().value_or(std::move(fallback));
    }

    /// "nil", "boolean", "integer", "float", "string", or the name of the enumeration or class.
    std::string TypeName() const;
    /// Flags read "True" and "False", enumeration values as their names, nothing as an empty text.
    std::string ToString() const;
    /// For error messages: a text in quotes, anything else as its type's name.
    std::string Quoted() const;

    /// Objects are equal by identity, copies of structs by their own comparison.
    bool operator==(const Value& other) const;

private:
    struct Held
    {
        Ref<Object> object;
        std::shared_ptr<Object> share;

        bool operator==(const Held& other) const;
    };

    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, EnumValue, Held> data;
};

/// A C++ type's name for error messages.
std::string ReadableTypeName(const std::type_info& type);

/// As a described function's last parameter, takes all remaining arguments; as its result, gives several.
struct VarArgs : std::vector<Value>
{
    using std::vector<Value>::vector;
};

/// Values by key, as a script or a template gives them. A list has the keys 1 to Length.
class Table : public virtual Object
{
public:
    using Entry = std::pair<Value, Value>;

    virtual std::int64_t Length() const = 0;
    /// Nothing for a missing key.
    virtual Value Get(const Value& key) const = 0;
    virtual void Set(const Value& key, const Value& value) = 0;
    /// Every key with its value; the list comes first and in order.
    virtual std::vector<Entry> Entries() const = 0;

    /// The values of the keys 1 to Length.
    std::vector<Value> Items() const;
};

/// A table held in C++. It keeps insertion order, and reaches a script as a plain copy.
class ValueTable final : public Table
{
public:
    void Reserve(std::size_t items) { list.reserve(items); }
    void Append(Value value) { list.push_back(std::move(value)); }

    std::int64_t Length() const override { return static_cast<std::int64_t>(list.size()); }
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::vector<Entry> Entries() const override;
    /// The entries as Entries gives them, without a list of their own.
    template <class F>
    void ForEachEntry(F&& visit) const
    {
        for (std::size_t index = 0; index < list.size(); ++index)
        {
            visit(Value(index + 1), list[index]);
        }
        for (const auto& [key, value] : keyed)
        {
            visit(key, value);
        }
    }

private:
    // From the block pool: such tables carry lists and results to a script and are dropped at once.
    std::vector<Value, PoolAllocator<Value>> list;
    std::vector<Entry, PoolAllocator<Entry>> keyed;
};

/// An error raised by a script, or by something that it called.
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A function that takes and gives values.
class Callable : public virtual Object
{
public:
    /// Throws ScriptError when the function fails. Gives nothing once it is no longer alive.
    virtual std::vector<Value> Call(std::span<const Value> arguments) = 0;
    /// False once the script that the function belongs to is closed.
    virtual bool IsAlive() const { return true; }
};

} // namespace Platform

// The converters complete Value::From and Value::TryGet.
#include "platform/types/converters.h"
