/*
 * Holds objects strongly or weakly, names, prints and compares values, and stores them by key in
 * ValueTable. Class and enumeration names come from the type records, and mismatch errors are
 * worded with them. ValueTable relies on the comparison of values to find its keys.
 */
#include "platform/types/value.h"

#include "platform/text/format.h"

#include <algorithm>

namespace Platform
{

Value Value::OfObject(const Object* object)
{
    Value value;
    if (auto* held = const_cast<Object*>(object))
    {
        // If SharedFrom gives no owner, the share stays empty and the value is as weak as one from
        // Weakly.
        value.data = Held{held, SharedFrom(held)};
    }
    return value;
}

Value Value::Weakly(const Object* object)
{
    Value value;
    if (object)
    {
        value.data = Held{const_cast<Object*>(object), nullptr};
    }
    return value;
}

bool Value::IsWeak() const
{
    const Held* held = std::get_if<Held>(&data);
    return held && !held->share;
}

Object* Value::IfObject() const
{
    const Held* held = std::get_if<Held>(&data);
    return held ? held->object.Get() : nullptr;
}

std::string Value::TypeName() const
{
    if (IsNull())
    {
        return "nil";
    }
    // IfBool gives a pointer, so a stored false takes this branch too.
    if (IfBool())
    {
        return "boolean";
    }
    if (IsNumber())
    {
        return IfInteger() ? "integer" : "float";
    }
    if (IfText())
    {
        return "string";
    }
    if (IfEnum())
    {
        return IfEnum()->type->Name();
    }

    Object* object = IfObject();
    // Must come before Of, which needs a live object to refer to.
    if (!object)
    {
        return "destroyed object";
    }
    if (dynamic_cast<Table*>(object))
    {
        return "table";
    }
    return dynamic_cast<Callable*>(object) ? "function" : TypeRegistry::Of(*object).Name();
}

std::string Value::ToString() const
{
    if (IfBool())
    {
        return ToText(*IfBool());
    }
    if (IsNumber())
    {
        return IfInteger() ? ToText(*IfInteger()) : ToText(*IfFloat());
    }
    if (IfText())
    {
        return *IfText();
    }
    if (IfEnum())
    {
        return EnumDetail::NameOf(IfEnum()->type->Enumerators(), IfEnum()->number);
    }
    return IfObject() ? IfObject()->ToString() : "";
}

bool Value::operator==(const Value& other) const
{
    // Values of different kinds are never equal, so the integer 1 and the float 1.0 are separate
    // table keys.
    return data == other.data;
}

bool Value::Held::operator==(const Held& other) const
{
    // The share is not compared, so a weak and a strong value of one object are equal.
    const auto* box = dynamic_cast<const Box*>(object.Get());
    const auto* otherBox = dynamic_cast<const Box*>(other.object.Get());
    return box && otherBox ? box->Equals(*otherBox) : object.Get() == other.object.Get();
}

void Value::ThrowMismatch(const std::type_info& wanted) const
{
    throw ScriptError(Format("Expected {0}, got {1}", ReadableTypeName(wanted), Quoted()));
}

std::string Value::Quoted() const
{
    return IfText() ? "'" + *IfText() + "'" : TypeName();
}

std::string ReadableTypeName(const std::type_info& type)
{
    return type == typeid(std::string) ? "string" : SimpleClassName(type);
}

std::vector<Value> Table::Items() const
{
    std::vector<Value> items;
    const std::int64_t length = Length();
    for (std::int64_t index = 1; index <= length; ++index)
    {
        items.push_back(Get(index));
    }
    return items;
}

Value ValueTable::Get(const Value& key) const
{
    // Checking the range first keeps 0 and negative keys away from the unsigned cast. With three
    // items, key 3 reads list[2] and key 4 goes on to the keyed entries.
    if (const std::int64_t* index = key.IfInteger(); index && *index >= 1 && *index <= Length())
    {
        return list[static_cast<std::size_t>(*index - 1)];
    }
    const auto found = std::ranges::find(keyed, key, &Entry::first);
    return found != keyed.end() ? found->second : Value();
}

void ValueTable::Set(const Value& key, const Value& value)
{
    // Keyed entries are tried before appending. With one item and key 3 already keyed, setting 2
    // makes the list two long; setting 3 then updates the keyed entry, where appending would leave
    // key 3 in both places.
    const std::int64_t* index = key.IfInteger();
    if (index && *index >= 1 && *index <= Length())
    {
        list[static_cast<std::size_t>(*index - 1)] = value;
    }
    else if (const auto found = std::ranges::find(keyed, key, &Entry::first); found != keyed.end())
    {
        found->second = value;
    }
    else if (index && *index == Length() + 1)
    {
        list.push_back(value);
    }
    else
    {
        keyed.emplace_back(key, value);
    }
}

std::vector<Table::Entry> ValueTable::Entries() const
{
    std::vector<Entry> entries;
    entries.reserve(list.size() + keyed.size());
    for (const Value& item : list)
    {
        // The size is read before the entry is added, so the keys start at 1.
        entries.emplace_back(entries.size() + 1, item);
    }
    entries.insert(entries.end(), keyed.begin(), keyed.end());
    return entries;
}

} // namespace Platform
