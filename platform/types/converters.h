/*
 * Converts between C++ values and the Value that scripts handle, through a ValueConverter chosen
 * by the C++ type. `To` wraps a C++ value; `From` gives an optional that is empty when the value
 * does not fit, so a caller can try something else. Containers, pairs, optionals and callbacks
 * convert their parts through Value::From and TryGet, so nested types need no code of their own.
 * Structs outside the Object family travel inside a Boxed, which CastObject opens again. While a
 * NameScope exists, the pointer converter also takes a text and looks up the object it names.
 */
#pragma once

#include "platform/types/type_info.h"
#include "platform/types/value.h"

#include <functional>

namespace Platform
{

/// Carries a struct that is no Object inside a Value.
class Box : public virtual Object
{
public:
    virtual const std::type_info& ContentType() const = 0;
    virtual bool Equals(const Box& other) const = 0;
    /// False when the box holds a copy that nobody else sees.
    virtual bool IsShared() const = 0;
};

template <class T>
class Boxed final : public Box
{
public:
    explicit Boxed(std::shared_ptr<T> content) : content(std::move(content)) {}

    const std::type_info& ContentType() const override { return typeid(T); }

    // The box itself is one owner, so a second one means that something outside this box holds the
    // same content.
    bool IsShared() const override { return content.use_count() > 1; }

    bool Equals(const Box& other) const override
    {
        // A box with another content type gives null here and is unequal. Trivially copyable types
        // with an == compare by value, so two copies can be equal. Others compare by address, so
        // two copies of one struct differ.
        const auto* same = dynamic_cast<const Boxed*>(&other);
        if constexpr (std::equality_comparable<T> && std::is_trivially_copyable_v<T>)
        {
            return same && *same->content == *content;
        }
        else
        {
            return same && same->content == content;
        }
    }

    std::string ToString() const override
    {
        if constexpr (requires { std::string(content->ToString()); })
        {
            return content->ToString();
        }
        else
        {
            return FullClassName(typeid(T));
        }
    }

    // The pointer is fixed, but the content is not const: CastObject hands it out for changes, and
    // each owner of it sees them.
    const std::shared_ptr<T> content;
};

/// `object` as a T, which may be a class, an interface or a boxed struct; null when it is none.
template <class T>
T* CastObject(Object* object)
{
    using Plain = std::remove_const_t<T>;
    // Classes derived from Object cast directly. Any other type is looked for inside a box first,
    // then, if it is polymorphic, as an interface that the object itself implements.
    if constexpr (std::is_base_of_v<Object, Plain>)
    {
        return dynamic_cast<T*>(object);
    }
    else
    {
        // The box must hold exactly this type: a boxed struct is not found under the name of its
        // base.
        if (auto* box = dynamic_cast<Boxed<Plain>*>(object))
        {
            return box->content.get();
        }
        if constexpr (std::is_polymorphic_v<Plain>)
        {
            return dynamic_cast<T*>(object);
        }
        else
        {
            return nullptr;
        }
    }
}

/// While it exists, decides which objects and templates the names in a template's fields stand for.
class NameScope
{
public:
    using Test = bool (*)(Object*);

    NameScope();
    virtual ~NameScope();
    // A scope is linked into the stack by its address. A copy would carry the same `outer` without
    // being current, and its end would reset the stack too early.
    NameScope(const NameScope&) = delete;
    NameScope& operator=(const NameScope&) = delete;

    static NameScope* Current();

    /// The named node, or its first component, that passes `test`.
    virtual Object* FindObject(const std::string& name, Test test) = 0;
    virtual Value FindTemplate(const Value& nameOrTable) = 0;

private:
    // The scope that was current when this one was built; null for the outermost.
    NameScope* outer;
};

/// Lets a script listen to a signal.
class SignalHandle final : public virtual Object
{
public:
    using ListenerMaker = CallbackBase (*)(const Value& function);

    SignalHandle(SignalBase* signal, ListenerMaker makeListener) : signal(signal), makeListener(makeListener) {}

    static void Describe(Type<SignalHandle>& type);

private:
    Ref<SignalBase> signal;
    // SignalBase does not tell the argument types. This function still knows them and turns a
    // script's function into a callback of the matching signature.
    ListenerMaker makeListener;
};

namespace ValueDetail
{

/// The value's object when it passes `test`, else the object that the value names; null when there is none.
Object* ResolveObject(const Value& value, NameScope::Test test);
/// The value itself when it is an object that passes `test`, else what `type` makes of it, else nothing.
Value ResolveOrConvert(const Value& value, NameScope::Test test, const std::type_info& type);
// Takes an integer, or a float that is whole and within the 64-bit range.
std::optional<std::int64_t> ToInteger(const Value& value);
// Takes an enum value of exactly this type, the name of an enumerator, or an integer, which is not
// compared with the enumerators. Unlike ToInteger, it does not look at floats.
std::optional<std::int64_t> ToEnumNumber(const Value& value, const TypeInfo& type);
/// Calls a script's function and gives its first result. A failure is logged and gives nothing.
Value CallLogged(Callable& function, std::span<const Value> arguments);

template <class T>
bool Is(Object* object)
{
    return CastObject<T>(object) != nullptr;
}

template <class E>
const TypeInfo& EnumType()
{
    // The enum is declared on first use, and the static keeps the same TypeInfo from then on.
    // ToEnumNumber relies on that, as it compares types by address.
    static const TypeInfo& type = TypeRegistry::DeclareEnum(typeid(E), EnumEntries<E>());
    return type;
}

template <class... Args>
Value SignalToValue(const Signal<Args...>* signal)
{
    // Without captures, the lambda converts to the plain function pointer that SignalHandle
    // stores. `Args` must be fixed here, because the handle keeps only a SignalBase.
    const auto makeListener = [](const Value& function) -> CallbackBase {
        return function.Get<Callback<void(Args...)>>();
    };
    return std::make_shared<SignalHandle>(const_cast<Signal<Args...>*>(signal), makeListener);
}

template <class T>
Value PointerToValue(const T* pointer)
{
    if (!pointer)
    {
        return {};
    }
    // Signals come first: one that is an Object as well would otherwise pass as a plain object and
    // get no handle. SignalBase itself is left out, since it has no argument types to make a
    // listener from.
    if constexpr (std::is_base_of_v<SignalBase, T> && !std::is_same_v<SignalBase, T>)
    {
        return SignalToValue(pointer);
    }
    else if constexpr (std::is_base_of_v<Object, T>)
    {
        return Value::OfObject(pointer);
    }
    else if constexpr (std::is_polymorphic_v<T>)
    {
        // The static type is no Object, so the cast runs from the interface to the object that
        // implements it.
        return Value::OfObject(dynamic_cast<const Object*>(pointer));
    }
    else
    {
        // A plain value has no object to refer to, so the script gets a converted copy, and its
        // changes do not reach `*pointer`.
        return Value::From(*pointer);
    }
}

// A set has a key_type but no mapped_type, so it counts as a list.
template <class T>
concept Map = requires {
    typename T::key_type;
    typename T::mapped_type;
};

// Maps can be iterated too, and a type that met both concepts would make the choice of converter
// ambiguous. An Object with begin and end stays an object and does not become a table.
template <class T>
concept List = !Map<T> && !std::is_base_of_v<Object, T> && !std::is_same_v<T, std::string> && requires(const T& list) {
    typename T::value_type;
    list.begin() != list.end();
};

} // namespace ValueDetail

/// Classes: an Object is passed by reference, any other as a copy. A table converts to a described struct.
template <class T>
struct ValueConverter
{
    // A copy goes on to the shared_ptr converter, which boxes it. Once the temporary pointer is
    // gone the box is the only owner, so IsShared is false.
    static Value To(const T& source)
    {
        if constexpr (std::is_base_of_v<Object, T>)
        {
            return ValueDetail::PointerToValue(&source);
        }
        else
        {
            // From the block pool: a script is handed such copies, tweens among them, again and again.
            return Value::From(std::allocate_shared<T>(PoolAllocator<T>(), source));
        }
    }

    static std::optional<T> From(const Value& value)
    {
        // Must outlive the copy below: a freshly converted value may be the only owner of what
        // `found` points to.
        const Value resolved = ValueDetail::ResolveOrConvert(value, ValueDetail::Is<T>, typeid(T));
        const T* found = CastObject<T>(resolved.IfObject());
        return found ? std::optional<T>(*found) : std::nullopt;
    }
};

template <>
struct ValueConverter<Value>
{
    static Value To(const Value& source) { return source; }
    // Null is no failure here: the optional is filled and holds the null Value.
    static std::optional<Value> From(const Value& value) { return std::optional<Value>(std::in_place, value); }
};

template <>
struct ValueConverter<std::string>
{
    static Value To(const std::string& source) { return Value(source); }

    static std::optional<std::string> From(const Value& value)
    {
        return value.IfText() ? std::optional(*value.IfText()) : std::nullopt;
    }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct ValueConverter<T>
{
    static Value To(T source) { return Value(source); }

    static std::optional<T> From(const Value& value)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            if (const bool* flag = value.IfBool())
            {
                return *flag;
            }
        }
        else if constexpr (std::is_integral_v<T>)
        {
            const auto integer = ValueDetail::ToInteger(value);
            // The round trip through a narrower T shows a lost value. For an 8-bit unsigned T, 300
            // becomes 44, which is not 300, so it is refused, while 255 comes back unchanged.
            if (integer && static_cast<std::int64_t>(static_cast<T>(*integer)) == *integer)
            {
                return static_cast<T>(*integer);
            }
        }
        else if (value.IsNumber())
        {
            // Unlike the integer case, this accepts a loss of precision: 16777217 read as a float
            // gives 16777216.
            return value.IfFloat() ? static_cast<T>(*value.IfFloat()) : static_cast<T>(*value.IfInteger());
        }
        return std::nullopt;
    }
};

template <class T>
    requires std::is_enum_v<T>
struct ValueConverter<T>
{
    // The TypeInfo travels with the number, so that reading it back as another enum fails.
    static Value To(T source) { return EnumValue{&ValueDetail::EnumType<T>(), static_cast<std::int64_t>(source)}; }

    static std::optional<T> From(const Value& value)
    {
        const auto number = ValueDetail::ToEnumNumber(value, ValueDetail::EnumType<T>());
        return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
    }
};

template <class T>
struct ValueConverter<T*>
{
    static Value To(const T* source) { return ValueDetail::PointerToValue(source); }

    static std::optional<T*> From(const Value& value)
    {
        T* found = CastObject<T>(ValueDetail::ResolveObject(value, ValueDetail::Is<T>));
        // A null pointer is a valid result only when the value itself is null. A name that finds
        // nothing, or an object of the wrong class, also leaves `found` null, but is refused.
        return found || value.IsNull() ? std::optional(found) : std::nullopt;
    }
};

template <class T>
struct ValueConverter<Ref<T>>
{
    static Value To(const Ref<T>& source) { return ValueDetail::PointerToValue(source.Get()); }

    static std::optional<Ref<T>> From(const Value& value)
    {
        // Follows the pointer rules: a null value gives a Ref to nothing, and an unsuitable object
        // is refused.
        const auto pointer = value.TryGet<T*>();
        return pointer ? std::optional(Ref<T>(*pointer)) : std::nullopt;
    }
};

// Works one way: the unique_ptr keeps its ownership, and without a From no value can be read back
// as one.
template <class T>
struct ValueConverter<std::unique_ptr<T>>
{
    static Value To(const std::unique_ptr<T>& source) { return ValueDetail::PointerToValue(source.get()); }
};

template <class T>
struct ValueConverter<std::shared_ptr<T>>
{
    static Value To(const std::shared_ptr<T>& source)
    {
        using Plain = std::remove_const_t<T>;
        // The box is built around the shared pointer itself, so script and C++ work on the same
        // instance, where PointerToValue would copy it. A null pointer falls through and becomes a
        // null value.
        if constexpr (!std::is_base_of_v<Object, Plain>)
        {
            if (source)
            {
                // Dropping const gives T and const T the same box type, which is the one that
                // CastObject looks for.
                return Value::OfObject(std::allocate_shared<Boxed<Plain>>(PoolAllocator<Boxed<Plain>>(),
                                                                          std::const_pointer_cast<Plain>(source))
                                           .get());
            }
        }
        return ValueDetail::PointerToValue(source.get());
    }

    static std::optional<std::shared_ptr<T>> From(const Value& value)
    {
        if (value.IsNull())
        {
            // A filled optional with an empty pointer: success, unlike the empty optional returned
            // below.
            return std::shared_ptr<T>();
        }
        const Value resolved = ValueDetail::ResolveOrConvert(value, ValueDetail::Is<T>, typeid(T));
        const std::shared_ptr<Object> holder = SharedFrom(resolved.IfObject());
        T* found = CastObject<T>(holder.get());
        // Shares ownership with `holder` but points at `found`, which may be the content of a box
        // or an interface of the object. So the box stays alive as long as the result does.
        return found ? std::optional(std::shared_ptr<T>(holder, found)) : std::nullopt;
    }
};

template <class T>
struct ValueConverter<std::optional<T>>
{
    static Value To(const std::optional<T>& source) { return source ? Value::From(*source) : Value(); }

    static std::optional<std::optional<T>> From(const Value& value)
    {
        // The inner optional says whether there is a value, the outer one whether the conversion
        // worked. For an optional int, null gives a filled outer and an empty inner one, 5 gives
        // 5, and a text that is no number leaves the outer one empty.
        std::optional<T> inner = value.IsNull() ? std::nullopt : value.TryGet<T>();
        if (!inner && !value.IsNull())
        {
            return std::nullopt;
        }
        return std::optional<std::optional<T>>(std::in_place, std::move(inner));
    }
};

/// A pair is a list of two.
template <class A, class B>
struct ValueConverter<std::pair<A, B>>
{
    static Value To(const std::pair<A, B>& source)
    {
        return Value::From(std::vector<Value>{Value::From(source.first), Value::From(source.second)});
    }

    static std::optional<std::pair<A, B>> From(const Value& value)
    {
        const Table* table = CastObject<Table>(value.IfObject());
        // Positions count from 1. Entries after the second are ignored, and the pair fails if
        // either part does.
        auto first = table ? table->Get(1).TryGet<A>() : std::nullopt;
        auto second = table ? table->Get(2).TryGet<B>() : std::nullopt;
        return first && second ? std::optional(std::pair(std::move(*first), std::move(*second))) : std::nullopt;
    }
};

template <ValueDetail::List T>
struct ValueConverter<T>
{
    using Item = typename T::value_type;

    static Value To(const T& source)
    {
        const auto table = std::allocate_shared<ValueTable>(PoolAllocator<ValueTable>());
        // Some lists, such as std::forward_list, have no size, and for them the table grows as it
        // is filled.
        if constexpr (requires { source.size(); })
        {
            table->Reserve(source.size());
        }
        for (const auto& item : source)
        {
            table->Append(Value::From<Item>(item));
        }
        return Value::OfObject(table.get());
    }

    static std::optional<T> From(const Value& value)
    {
        const Table* table = CastObject<Table>(value.IfObject());
        if (!table)
        {
            return std::nullopt;
        }
        T result{};
        std::size_t index = 0;
        for (const Value& entry : table->Items())
        {
            auto item = entry.TryGet<Item>();
            // One unsuitable entry refuses the whole list, so no partly filled result gets out.
            if (!item)
            {
                return std::nullopt;
            }
            // Containers that can insert grow at the end; for a set the position is only a hint,
            // and duplicates collapse. A std::array is filled by index: with three places, a
            // fourth entry is refused, while two entries leave the third as `T result{}` made it.
            if constexpr (requires { result.insert(result.end(), std::move(*item)); })
            {
                result.insert(result.end(), std::move(*item));
            }
            else if (index < result.size())
            {
                result[index] = std::move(*item);
            }
            else
            {
                return std::nullopt;
            }
            ++index;
        }
        return result;
    }
};

template <ValueDetail::Map T>
struct ValueConverter<T>
{
    static Value To(const T& source)
    {
        const auto table = std::make_shared<ValueTable>();
        for (const auto& [key, item] : source)
        {
            table->Set(Value::From(key), Value::From(item));
        }
        return Value::OfObject(table.get());
    }

    static std::optional<T> From(const Value& value)
    {
        const Table* table = CastObject<Table>(value.IfObject());
        if (!table)
        {
            return std::nullopt;
        }
        T result;
        for (const auto& [key, item] : table->Entries())
        {
            auto typedKey = key.template TryGet<typename T::key_type>();
            auto typedItem = item.template TryGet<typename T::mapped_type>();
            if (!typedKey || !typedItem)
            {
                return std::nullopt;
            }
            // Assigns instead of inserting, so if two table keys convert to the same C++ key, the
            // entry met last stays.
            result[std::move(*typedKey)] = std::move(*typedItem);
        }
        return result;
    }
};

/// A script's function becomes a callback of any signature, and a callback a function that scripts can call.
template <class R, class... Args>
struct ValueConverter<Callback<R(Args...)>>
{
    struct ScriptFunction
    {
        // A share of the script's function, which therefore lives at least as long as the
        // callback.
        std::shared_ptr<Callable> function;

        bool IsAlive() const { return function->IsAlive(); }

        R operator()(Args... args) const
        {
            const std::array<Value, sizeof...(Args)> arguments{Value::From(args)...};
            [[maybe_unused]] const Value result = ValueDetail::CallLogged(*function, arguments);
            if constexpr (!std::is_void_v<R>)
            {
                // CallLogged gives null after a failure, and the fallback is then R(), such as 0
                // for an int. R therefore needs a default constructor.
                return result.GetOr<R>(R());
            }
        }
    };

    struct NativeFunction final : Callable
    {
        explicit NativeFunction(Callback<R(Args...)> callback) : callback(std::move(callback)) {}

        std::vector<Value> Call(std::span<const Value> arguments) override
        {
            std::vector<Value> padded(arguments.begin(), arguments.end());
            // Brings the list to exactly the parameter count: missing arguments become null values
            // and extra ones are dropped. CallWith relies on this when it indexes without a check.
            padded.resize(sizeof...(Args));
            return CallWith(padded, std::index_sequence_for<Args...>());
        }

        template <class Arg>
        static decltype(auto) Unpack(const Value& value)
        {
            using Plain = std::remove_cvref_t<Arg>;
            // The std::string is returned by value and lives until the callback returns, so the
            // view made from it stays valid during the call.
            if constexpr (std::is_same_v<Plain, std::string_view>)
            {
                return value.Get<std::string>();
            }
            else if constexpr (std::is_reference_v<Arg> &&
                               (std::is_base_of_v<Object, Plain> || !std::is_const_v<std::remove_reference_t<Arg>>))
            {
                // A reference cannot be null, so a missing argument has to throw. The throw adds
                // no type of its own, so the expression stays an lvalue and the callback gets the
                // object itself, not a copy.
                return value.IsNull() ? throw ScriptError("An argument is missing") : *value.Get<Plain*>();
            }
            else
            {
                return value.Get<Plain>();
            }
        }

        template <std::size_t... I>
        std::vector<Value> CallWith([[maybe_unused]] const std::vector<Value>& arguments, std::index_sequence<I...>)
        {
            if constexpr (std::is_void_v<R>)
            {
                // The comma runs the callback first and then gives the empty list, since a void
                // callback has no result.
                return callback(Unpack<Args>(arguments[I])...), std::vector<Value>();
            }
            else
            {
                return {Value::From(callback(Unpack<Args>(arguments[I])...))};
            }
        }

        Callback<R(Args...)> callback;
    };

    static Value To(const Callback<R(Args...)>& source)
    {
        // An empty callback becomes a null value, which From turns back into an empty callback.
        return source ? Value::OfObject(std::make_shared<NativeFunction>(source).get()) : Value();
    }

    static std::optional<Callback<R(Args...)>> From(const Value& value)
    {
        if (value.IsNull())
        {
            return Callback<R(Args...)>();
        }
        // A NativeFunction is a Callable too, so a C++ callback that went through a script comes
        // back inside a ScriptFunction and is not unwrapped.
        const std::shared_ptr<Callable> function = SharedFrom(CastObject<Callable>(value.IfObject()));
        if (!function)
        {
            return std::nullopt;
        }
        // Passes the function's address as identity, so callbacks made separately from one script
        // function carry the same one.
        return Callback<R(Args...)>::WithIdentity(function.get(), ScriptFunction{function});
    }
};

template <class Signature>
struct ValueConverter<std::function<Signature>>
{
    static Value To(const std::function<Signature>& source)
    {
        return source ? Value::From(Callback<Signature>(source)) : Value();
    }

    static std::optional<std::function<Signature>> From(const Value& value)
    {
        const auto callback = value.TryGet<Callback<Signature>>();
        if (!callback)
        {
            return std::nullopt;
        }
        // A std::function around an empty Callback would count as set, so null needs its own case.
        return value.IsNull() ? std::function<Signature>() : std::function<Signature>(*callback);
    }
};

} // namespace Platform
