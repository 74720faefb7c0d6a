/*
 * Keeps one record per C++ type and fills it in two stages. Registration stores names and function
 * pointers; the describe callback runs later, when a lookup, conversion or base check first needs
 * members or bases, and fills the record through TypeBuilder. Lookups go from a type to its bases.
 * The records, the name index and the count of running descriptions sit in one process-wide
 * registry, and that count decides what FindMember may cache.
 */
#include "platform/types/type_info.h"

#include "platform/types/type.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace Platform
{
namespace
{

struct Registry
{
    // Owns the records. They live on the heap, so the plain pointers in bases, byName and
    // published stay valid when this map rehashes.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::vector<const TypeInfo*> published;
    int descriptionsRunning = 0;
};

/// Never destroyed: values in other statics may refer to types until the process ends.
Registry& TheRegistry()
{
    static Registry& registry = *new Registry();
    return registry;
}

} // namespace

TypeInfo::TypeInfo(const std::type_info& id) : id(id), fullName(FullClassName(id)), name(SimpleClassName(id)) {}

TypeInfo::~TypeInfo() = default;

void TypeInfo::EnsureDescribed() const
{
    // The pointer is cleared before the callback runs, so a call that comes back here from inside
    // the description returns at once instead of recursing without end.
    const auto run = std::exchange(describe, nullptr);
    if (!run)
    {
        return;
    }
    ++TheRegistry().descriptionsRunning;
    Guarded([&] { run(const_cast<TypeInfo&>(*this)); });
    --TheRegistry().descriptionsRunning;
    for (const auto& member : members)
    {
        for (const TypeInfo* base : bases)
        {
            if (const Member* inherited = base->FindMember(member->name); inherited && member->name != "__new")
            {
                member->hidden.push_back(inherited);
            }
        }
    }
}

bool TypeInfo::DerivesFrom(const TypeInfo& base) const
{
    EnsureDescribed();
    return this == &base || std::ranges::any_of(bases, [&](const TypeInfo* own) { return own->DerivesFrom(base); });
}

Value TypeInfo::Construct(std::span<const Value> arguments) const
{
    const Member* constructor = FindMember("__new");
    // FindMember also searches the bases, so the owner is checked: a class without a described
    // constructor of its own must not build an object of its base.
    if (!constructor || constructor->owner != this)
    {
        throw ScriptError(name + " cannot be constructed");
    }
    return constructor->Call(nullptr, arguments).at(0);
}

std::unique_ptr<Object> TypeInfo::CreateComponent() const
{
    return std::unique_ptr<Object>(createComponent ? createComponent() : nullptr);
}

Value TypeInfo::Convert(const Value& source) const
{
    EnsureDescribed();
    if (Value converted = convert ? convert(source) : Value(); !converted.IsNull())
    {
        return converted;
    }

    const auto* table = CastObject<Table>(source.IfObject());
    // The table route needs a table without list items, and a type with fields and its own
    // described constructor. An empty table passes and gives the object just as Construct makes it
    // without arguments.
    if (!table || table->Length() > 0 || Fields().empty() || !membersByName.contains("__new"))
    {
        return {};
    }
    const Value object = Construct({});
    for (const auto& [key, value] : table->Entries())
    {
        const Member* member = FindMember(key.ToString());
        if (!member)
        {
            throw ScriptError("unknown field '" + key.ToString() + "' of " + name);
        }
        member->Set(object.IfObject(), value);
    }
    return object;
}

const Member* TypeInfo::FindMember(std::string_view memberName) const
{
    if (const auto known = found.find(memberName); known != found.end())
    {
        return known->second;
    }
    EnsureDescribed();
    const Member* member = nullptr;
    if (const auto own = membersByName.find(memberName); own != membersByName.end())
    {
        member = own->second;
    }
    // An own member wins; otherwise the bases are asked in order, each searching its own bases in
    // turn, and the first hit ends the search.
    for (auto base = bases.begin(); !member && base != bases.end(); ++base)
    {
        member = (*base)->FindMember(memberName);
    }
    // Only what a finished description holds is kept; a name that is missing is not, since an indexer may be asked
    // for any number of them.
    if (member && TheRegistry().descriptionsRunning == 0)
    {
        found.emplace(memberName, member);
    }
    return member;
}

const std::vector<const Member*>& TypeInfo::Fields() const
{
    if (fields)
    {
        return *fields;
    }

    EnsureDescribed();
    std::vector<const Member*> found;
    for (const TypeInfo* base : bases)
    {
        for (const Member* field : base->Fields())
        {
            // Skips a base field that an own member or an earlier base replaces, and one already
            // listed because two bases share the ancestor that declares it.
            if (FindMember(field->name) == field && std::ranges::find(found, field) == found.end())
            {
                found.push_back(field);
            }
        }
    }
    for (const auto& member : members)
    {
        if (member->kind == Member::Kind::Field)
        {
            found.push_back(member.get());
        }
    }
    return fields.emplace(std::move(found));
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    const auto& byName = TheRegistry().byName;
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

TypeInfo& TypeRegistry::Get(const std::type_info& id)
{
    auto& type = TheRegistry().types[id];
    if (!type)
    {
        type = std::make_unique<TypeInfo>(id);
    }
    return *type;
}

const TypeInfo& TypeRegistry::Of(Object& object)
{
    const auto* box = dynamic_cast<const Box*>(&object);
    TypeInfo& type = Get(box ? box->ContentType() : typeid(object));
    if (box || type.isInstance || !type.bases.empty())
    {
        return type;
    }

    for (const TypeInfo* candidate : All())
    {
        if (!candidate->IsInstance(&object))
        {
            continue;
        }
        const auto isBaseOfCandidate = [&](const TypeInfo* base) { return candidate->DerivesFrom(*base); };
        // The candidate goes before the first base it derives from, or at the end. With Control
        // already listed, a Button derived from it goes in front, so FindMember meets the more
        // derived member first.
        type.bases.insert(std::ranges::find_if(type.bases, isBaseOfCandidate), candidate);
    }
    return type;
}

std::vector<const TypeInfo*> TypeRegistry::All()
{
    return TheRegistry().published;
}

void TypeRegistry::Register(const std::type_info& id, const Registration& registration, std::string_view fullName)
{
    TypeInfo& type = Get(id);
    // Only the first registration with an instance check fills the record; later ones just reach
    // Publish. Bases that Of inferred and a field list cached earlier are dropped, since the
    // description supplies them anew.
    if (!type.isInstance)
    {
        type.isAbstract = registration.isAbstract;
        type.isInstance = registration.isInstance;
        type.createComponent = registration.createComponent;
        type.describe = registration.describe;
        type.bases.clear();
        type.fields.reset();
    }
    Publish(id, fullName);
}

const TypeInfo& TypeRegistry::DeclareEnum(const std::type_info& id, std::span<const EnumEntry> enumerators)
{
    TypeInfo& type = Get(id);
    type.isEnum = true;
    type.enumerators = enumerators;
    return type;
}

void TypeRegistry::Publish(const std::type_info& id, std::string_view fullName)
{
    Registry& registry = TheRegistry();
    TypeInfo& type = Get(id);
    // Worked out before the names change below, because the lookup uses the current full name.
    const bool isKnown = Find(type.fullName) == &type;
    if (isKnown && fullName.empty())
    {
        return;
    }

    if (!fullName.empty())
    {
        type.fullName = fullName;
        // A.B.Window gives Window. Without a dot, npos + 1 wraps to 0 and the whole name is kept.
        type.name = fullName.substr(fullName.rfind('.') + 1);
    }
    if (!isKnown)
    {
        registry.published.push_back(&type);
    }
    registry.byName[type.fullName] = &type;

    // A base that is first met through its subclass must not take the simple name from it.
    const TypeInfo*& holder = registry.byName[type.name];
    // Outside a description the latest type takes the simple name: publishing A.Panel and then
    // B.Panel makes Panel mean B.Panel. During one, only a free name is taken.
    if (!holder || registry.descriptionsRunning == 0)
    {
        holder = &type;
    }
}

void TypeBuilder::AddBase(const std::type_info& base)
{
    info.bases.push_back(&TypeRegistry::Get(base));
}

Member& TypeBuilder::Declare(std::string_view name, Member::Kind kind)
{
    // The map slot is taken by reference, so a new name is filled in place. Declaring the method
    // Draw twice returns the same member, which gains an overload; any other repeat throws.
    Member*& member = info.membersByName[std::string(name)];
    if (!member)
    {
        member = info.members.emplace_back(std::make_unique<Member>(Member{std::string(name), kind, &info})).get();
    }
    else if (kind != Member::Kind::Method || member->kind != kind)
    {
        throw std::logic_error(info.name + " describes '" + member->name + "' twice");
    }
    return *member;
}

void TypeBuilder::AddData(std::string_view name, Member::Kind kind, Overload getter, Overload setter)
{
    Member& member = Declare(name, kind);
    member.getter = std::move(getter);
    member.setter = std::move(setter);
}

void TypeBuilder::AddMethod(std::string_view name, Overload overload, std::initializer_list<Value> defaults)
{
    overload.defaults = defaults;
    Declare(name, Member::Kind::Method).overloads.push_back(std::move(overload));
}

void TypeBuilder::AddConstant(std::string_view name, Value value)
{
    Declare(name, Member::Kind::Property).constant = std::move(value);
}

void TypeBuilder::SetConverter(Value (*convert)(const Value&))
{
    info.convert = convert;
}

} // namespace Platform
