#pragma once

#include "platform/types/member.h"

#include <initializer_list>
#include <tuple>

namespace Platform
{

class Component;

namespace TypeDetail
{

/// Holds one converted argument for the time of a call.
template <class Parameter>
struct Argument
{
    using Plain = std::remove_cvref_t<Parameter>;
    using Stored = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;

    bool Read(std::span<const Value> arguments, std::size_t index)
    {
        if constexpr (std::is_same_v<Plain, VarArgs>)
        {
            stored.emplace(arguments.begin() + static_cast<std::ptrdiff_t>(index), arguments.end());
        }
        else if (auto converted = arguments[index].TryGet<Stored>())
        {
            stored.emplace(std::move(*converted));
        }
        return stored.has_value();
    }

    Stored&& Get() { return std::move(*stored); }

    std::optional<Stored> stored;
};

/// An Object, or anything that may be changed, is passed by reference and must be there.
template <class T>
    requires(std::is_base_of_v<Object, T> || std::is_abstract_v<T> || !std::is_const_v<T>)
struct Argument<T&>
{
    bool Read(std::span<const Value> arguments, std::size_t index)
    {
        pointer = arguments[index].TryGet<T*>().value_or(nullptr);
        return pointer != nullptr;
    }

    T& Get() { return *pointer; }

    T* pointer = nullptr;
};

template <class R>
void StoreResult(R&& result, std::vector<Value>& results)
{
    using Plain = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<Plain, VarArgs>)
    {
        results = std::forward<R>(result);
    }
    else if constexpr (!std::is_lvalue_reference_v<R> && std::is_base_of_v<Object, Plain>)
    {
        results.push_back(Value::From(std::make_shared<Plain>(std::forward<R>(result))));
    }
    else if constexpr (!std::is_lvalue_reference_v<R> && requires {
                           result.release();
                           result.get_deleter();
                       })
    {
        results.push_back(Value::From(std::shared_ptr(std::forward<R>(result))));
    }
    else
    {
        results.push_back(Value::From(result));
    }
}

template <class Target>
Target TargetOf(const Overload& overload)
{
    Target target;
    std::memcpy(&target, overload.target.data(), sizeof target);
    return target;
}

template <class Parameter>
inline constexpr bool IsSimpleParameter = std::is_arithmetic_v<std::remove_cvref_t<Parameter>> ||
                                          std::is_same_v<std::remove_cvref_t<Parameter>, std::string> ||
                                          std::is_same_v<std::remove_cvref_t<Parameter>, std::string_view>;

template <class Target>
Overload MakeOverload(Overload::Thunk thunk, Target target, std::size_t parameterCount, bool variadic, bool isStatic,
                      bool simpleParameters = true)
{
    Overload overload{thunk, {}, parameterCount, variadic, isStatic, {}, simpleParameters};
    std::memcpy(overload.target.data(), &target, sizeof target);
    return overload;
}

/// Binds `Target`: a member function of Self, a function that takes Self first, or with a void Self a plain function.
template <class Self, class Target, class Indices, class... Parameters>
struct Binder;

template <class Self, class Target, std::size_t... I, class... Parameters>
struct Binder<Self, Target, std::index_sequence<I...>, Parameters...>
{
    template <std::size_t Index, class Parameter>
    struct Slot : Argument<Parameter>
    {
    };

    struct Slots : Slot<I, Parameters>...
    {
    };

    static decltype(auto) Invoke(Target target, [[maybe_unused]] Self* self, [[maybe_unused]] Slots& slots)
    {
        if constexpr (std::is_void_v<Self>)
        {
            return target(static_cast<Slot<I, Parameters>&>(slots).Get()...);
        }
        else if constexpr (std::is_member_function_pointer_v<Target>)
        {
            return (self->*target)(static_cast<Slot<I, Parameters>&>(slots).Get()...);
        }
        else
        {
            return target(*self, static_cast<Slot<I, Parameters>&>(slots).Get()...);
        }
    }

    static bool Thunk(const Overload& overload, [[maybe_unused]] Object* object,
                      [[maybe_unused]] std::span<const Value> arguments, [[maybe_unused]] std::vector<Value>& results)
    {
        Self* self = nullptr;
        if constexpr (!std::is_void_v<Self>)
        {
            if (!(self = CastObject<Self>(object)))
            {
                return false;
            }
        }
        Slots slots;
        if (!(static_cast<Slot<I, Parameters>&>(slots).Read(arguments, I) && ...))
        {
            return false;
        }
        if constexpr (std::is_void_v<decltype(Invoke(TargetOf<Target>(overload), self, slots))>)
        {
            Invoke(TargetOf<Target>(overload), self, slots);
        }
        else
        {
            StoreResult(Invoke(TargetOf<Target>(overload), self, slots), results);
        }
        return true;
    }

    static Overload Make(Target target)
    {
        constexpr bool variadic = (std::is_same_v<std::remove_cvref_t<Parameters>, VarArgs> || ...);
        return MakeOverload(Thunk, target, sizeof...(Parameters) - variadic, variadic, std::is_void_v<Self>,
                            (IsSimpleParameter<Parameters> && ...));
    }
};

template <class Self, class Target, class... Parameters>
using BinderFor = Binder<Self, Target, std::index_sequence_for<Parameters...>, Parameters...>;

template <class T, class C, class R, class... P>
Overload BindMethod(R (C::*method)(P...))
{
    return BinderFor<T, decltype(method), P...>::Make(method);
}

template <class T, class C, class R, class... P>
Overload BindMethod(R (C::*method)(P...) const)
{
    return BinderFor<T, decltype(method), P...>::Make(method);
}

template <class T, class C, class R, class... P>
Overload BindMethod(R (*function)(C&, P...))
{
    return BinderFor<T, decltype(function), P...>::Make(function);
}

template <class T, class C, class M>
    requires(!std::is_function_v<M>)
Overload BindMethod(M C::* member)
{
    const Overload::Thunk read = [](const Overload& overload, Object* object, std::span<const Value>,
                                    std::vector<Value>& results) {
        const T* self = CastObject<T>(object);
        if (self)
        {
            results.push_back(Value::From(self->*TargetOf<M C::*>(overload)));
        }
        return self != nullptr;
    };
    return MakeOverload(read, member, 0, false, false);
}

template <class T, class Lambda>
    requires std::is_class_v<Lambda>
Overload BindMethod(Lambda lambda)
{
    return BindMethod<T>(+lambda);
}

template <class T, class C, class M>
Overload BindWrite([[maybe_unused]] M C::* member)
{
    if constexpr (std::is_function_v<M> || !std::is_copy_assignable_v<M>)
    {
        return {};
    }
    else
    {
        const Overload::Thunk write = [](const Overload& overload, Object* object, std::span<const Value> arguments,
                                         std::vector<Value>&) {
            T* self = CastObject<T>(object);
            auto converted = arguments[0].TryGet<M>();
            if (self && converted)
            {
                self->*TargetOf<M C::*>(overload) = std::move(*converted);
            }
            return self && converted;
        };
        return MakeOverload(write, member, 1, false, false);
    }
}

template <class R, class... P>
Overload BindStatic(R (*function)(P...))
{
    return BinderFor<void, decltype(function), P...>::Make(function);
}

template <class Lambda>
    requires std::is_class_v<Lambda>
Overload BindStatic(Lambda lambda)
{
    return BindStatic(+lambda);
}

} // namespace TypeDetail

/// The part of Type that does not depend on the described class.
class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

protected:
    void AddBase(const std::type_info& base);
    void AddData(std::string_view name, Member::Kind kind, Overload getter, Overload setter);
    void AddMethod(std::string_view name, Overload overload, std::initializer_list<Value> defaults);
    void AddConstant(std::string_view name, Value value);
    void SetConverter(Value (*convert)(const Value&));

private:
    Member& Declare(std::string_view name, Member::Kind kind);

    TypeInfo& info;
};

template <class T>
void RegisterType(std::string_view fullName = {});

/// What a class fills in, once, in `static void Describe(Type<T>& type)`. A class that cannot have that function has
/// a free `void Describe(Type<T>&)` in its namespace.
///
/// Wherever a function is asked for, give a member function, or a lambda without captures that takes `T&` first.
/// Parameters and results may be of any type that has a ValueConverter.
template <class T>
class Type : TypeBuilder
{
public:
    using TypeBuilder::TypeBuilder;
    /// Values for the last parameters, used when a script leaves them out. Without one, a missing argument is nothing,
    /// which suits a pointer, a callback or an optional.
    using Defaults = std::initializer_list<Value>;

    /// Inherits the members of a base class or interface. Name each one that has members.
    template <class B>
    Type& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        if constexpr (requires(Type<B>& base) { B::Describe(base); })
        {
            RegisterType<B>();
        }
        AddBase(typeid(B));
        return *this;
    }

    /// Data that templates set, clones copy and scripts use.
    template <class C, class M>
    Type& Field(std::string_view name, M C::* member)
    {
        AddData(name, Member::Kind::Field, TypeDetail::BindMethod<T>(member), TypeDetail::BindWrite<T>(member));
        return *this;
    }

    /// A field that is set through a function. Templates call `setter` before the component is created.
    template <class Getter, class Setter>
    Type& Field(std::string_view name, Getter getter, Setter setter)
    {
        AddData(name, Member::Kind::Field, TypeDetail::BindMethod<T>(getter), TypeDetail::BindMethod<T>(setter));
        return *this;
    }

    /// A read-only property, from a function or a data member. Signals are described this way.
    template <class Getter>
    Type& Property(std::string_view name, Getter getter)
    {
        AddData(name, Member::Kind::Property, TypeDetail::BindMethod<T>(getter), {});
        return *this;
    }

    /// A property that scripts and templates can set, but that clones do not copy.
    template <class Getter, class Setter>
    Type& Property(std::string_view name, Getter getter, Setter setter)
    {
        AddData(name, Member::Kind::Property, TypeDetail::BindMethod<T>(getter), TypeDetail::BindMethod<T>(setter));
        return *this;
    }

    /// Describe a name again to overload it; the first that takes a call's arguments is used. The names "__add",
    /// "__sub", "__mul", "__div", "__unm", "__lt", "__le" and "__len" give scripts the operators.
    template <class Function>
    Type& Method(std::string_view name, Function function, Defaults defaults = {})
    {
        AddMethod(name, TypeDetail::BindMethod<T>(function), defaults);
        return *this;
    }

    /// `object[key]`, for keys that name no member.
    template <class Getter>
    Type& Indexer(Getter getter)
    {
        return Method("__get", getter);
    }

    template <class Getter, class Setter>
    Type& Indexer(Getter getter, Setter setter)
    {
        return Indexer(getter).Method("__set", setter);
    }

    template <class Function>
    Type& StaticMethod(std::string_view name, Function function, Defaults defaults = {})
    {
        AddMethod(name, TypeDetail::BindStatic(function), defaults);
        return *this;
    }

    template <class Getter>
    Type& StaticProperty(std::string_view name, Getter getter)
    {
        AddData(name, Member::Kind::Property, TypeDetail::BindStatic(getter), {});
        return *this;
    }

    template <class Getter, class Setter>
    Type& StaticProperty(std::string_view name, Getter getter, Setter setter)
    {
        AddData(name, Member::Kind::Property, TypeDetail::BindStatic(getter), TypeDetail::BindStatic(setter));
        return *this;
    }

    template <class V>
    Type& Constant(std::string_view name, const V& value)
    {
        AddConstant(name, Value::From(value));
        return *this;
    }

    /// Lets scripts call the type to make an object, which a std::shared_ptr then holds. Components need none, and
    /// neither does a struct without parameters.
    template <class... Parameters>
    Type& Constructor(Defaults defaults = {})
    {
        return Factory([](Parameters... p) { return std::shared_ptr<T>(new T(std::forward<Parameters>(p)...)); },
                       defaults);
    }

    /// A constructor that is a function giving a T or a std::shared_ptr to one.
    template <class Function>
    Type& Factory(Function function, Defaults defaults = {})
    {
        return StaticMethod("__new", function, defaults);
    }

    /// How a value of another kind, such as a text in a template, becomes a T. `convert` gives nothing to refuse.
    Type& ConvertedBy(Value (*convert)(const Value&))
    {
        SetConverter(convert);
        return *this;
    }
};

/// Makes a class or enumeration known by its name, which is its C++ name with dots unless `fullName` gives another.
/// The description is read when it is first needed. Registering twice does no harm.
template <class T>
void RegisterType(std::string_view fullName)
{
    if constexpr (std::is_enum_v<T>)
    {
        TypeRegistry::Publish(ValueDetail::EnumType<T>().Id(), fullName);
    }
    else
    {
        TypeRegistry::Registration registration{std::is_abstract_v<T>, ValueDetail::Is<T>, nullptr, nullptr};
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>)
        {
            registration.createComponent = []() -> Object* { return new T(); };
        }
        registration.describe = [](TypeInfo& info) {
            Type<T> type(info);
            if constexpr (requires { T::Describe(type); })
            {
                T::Describe(type);
            }
            else if constexpr (requires { Describe(type); })
            {
                Describe(type);
            }
            if constexpr (!std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>)
            {
                type.template Constructor<>();
            }
        };
        TypeRegistry::Register(typeid(T), registration, fullName);
    }
}

} // namespace Platform
