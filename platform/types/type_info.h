#pragma once

#include "platform/core/object.h"
#include "platform/text/enum_names.h"
#include "platform/text/maps.h"

#include <map>

namespace Platform
{

class Value;
struct Member;

/// What a class or enumeration has said about itself (see type.h), for those who know it only by name: templates,
/// cloning, scripts and the service container.
class TypeInfo final : public virtual Object
{
public:
    explicit TypeInfo(const std::type_info& id);
    ~TypeInfo() override;

    const std::type_info& Id() const { return id; }
    /// "OrvelEngine.Windows.WindowAbstract"
    const std::string& FullName() const { return fullName; }
    /// "WindowAbstract"
    const std::string& Name() const { return name; }

    bool IsEnum() const { return isEnum; }
    std::span<const EnumEntry> Enumerators() const { return enumerators; }
    bool IsAbstract() const { return isAbstract; }
    bool IsInstance(Object* object) const { return isInstance && isInstance(object); }
    /// True for the type itself and for all that its description names as bases, at any depth.
    bool DerivesFrom(const TypeInfo& base) const;

    /// A new object made by the first described constructor that takes `arguments`. Throws when none does.
    Value Construct(std::span<const Value> arguments) const;
    /// A new component of this type, which must be attached to a node; null for any other type.
    std::unique_ptr<Object> CreateComponent() const;
    /// What this type makes of a value of another kind; nothing when it has no way.
    Value Convert(const Value& source) const;

    /// The member of that name, own or inherited.
    const Member* FindMember(std::string_view memberName) const;
    /// The fields, inherited ones first, in the order of their description.
    const std::vector<const Member*>& Fields() const;

    std::string ToString() const override { return fullName; }

private:
    friend class TypeBuilder;
    friend class TypeRegistry;

    void EnsureDescribed() const;

    const std::type_info& id;
    std::string fullName;
    std::string name;
    bool isEnum = false;
    bool isAbstract = false;
    std::span<const EnumEntry> enumerators;
    bool (*isInstance)(Object*) = nullptr;
    Object* (*createComponent)() = nullptr;
    Value (*convert)(const Value&) = nullptr;
    /// Run on first use, then null.
    mutable void (*describe)(TypeInfo&) = nullptr;
    std::vector<const TypeInfo*> bases;
    std::vector<std::unique_ptr<Member>> members;
    std::map<std::string, Member*, std::less<>> membersByName;
    /// What FindMember has found, own or inherited, so that a script's next use of the name takes one hash lookup.
    mutable StringMap<const Member*> found;
    mutable std::optional<std::vector<const Member*>> fields;
};

/// All described types. Main thread only.
class TypeRegistry
{
public:
    /// By full name or by simple name; of two types with one simple name, the one registered later. Null if unknown.
    static const TypeInfo* Find(std::string_view name);
    /// The record of a C++ type, which is empty until the type is registered.
    static TypeInfo& Get(const std::type_info& id);
    /// The most derived type of an object. One that has no description shows those of all its described bases.
    static const TypeInfo& Of(Object& object);
    static std::vector<const TypeInfo*> All();

    struct Registration
    {
        bool isAbstract;
        bool (*isInstance)(Object*);
        Object* (*createComponent)();
        void (*describe)(TypeInfo&);
    };

    /// For RegisterType. An empty `fullName` keeps the one derived from the C++ name.
    static void Register(const std::type_info& id, const Registration& registration, std::string_view fullName);
    static const TypeInfo& DeclareEnum(const std::type_info& id, std::span<const EnumEntry> enumerators);
    /// Makes Find know a type by its names.
    static void Publish(const std::type_info& id, std::string_view fullName);
};

template <class T>
const TypeInfo& TypeOf()
{
    return TypeRegistry::Get(typeid(T));
}

} // namespace Platform
