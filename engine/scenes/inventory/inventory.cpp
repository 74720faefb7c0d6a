/*
 * Keeps the list of held items behind a single instance and, on request, writes changes to the
 * database. Public operations check their arguments first, then change the list through
 * InternalAdd() and InternalRemove(), which also write and raise the events; Exchange() and
 * Clear() work on the list directly and raise none. Names written are collected in `written` until
 * a commit, so that ReadBackWritten() can bring those items back in line after a rollback.
 * Initialize() has to run first, because it creates both the instance and the events that adding
 * and removing use.
 */
#include "engine/scenes/inventory/inventory.h"

#include "engine/core/logger.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("Inventory");
constexpr int NotFound = -1;
// Has the same value as NotFound, so a failed lookup passed to InternalAdd() as a position would
// append the item. Callers must test for NotFound first.
constexpr int AtTheEnd = -1;

std::shared_ptr<Inventory> instance;
// Held apart from the instance: Destroy() leaves it in place, and the next Initialize() puts a new
// object here, without the listeners of the old one.
std::unique_ptr<InventoryEvents> events;

bool CheckName(const std::string& name)
{
    if (name.empty())
    {
        Logger.Error("Item name is empty or null.");
    }
    return !name.empty();
}

bool CheckPresent(const IInventoryItem* item)
{
    if (!item)
    {
        Logger.Error("Inventory item is null.");
    }
    return item != nullptr;
}

bool CheckItem(const Inventory::ItemPtr& item)
{
    // The order matters: the name can be read once the pointer is known not to be null.
    return CheckPresent(item.get()) && CheckName(item->Name());
}

void LogAlreadyHeld(const std::string& name)
{
    Logger.ErrorFormat("Can't perform add/insert operation. Item \"{0}\" exists.", name);
}
} // namespace

void InventoryEvents::Describe(Type<InventoryEvents>& type)
{
    type.Property("OnAddItem", &InventoryEvents::OnAddItem).Property("OnRemoveItem", &InventoryEvents::OnRemoveItem);
}

void Inventory::Describe(Type<Inventory>& type)
{
    using Name = const std::string&;
    // Overloaded members are wrapped in lambdas, since the address of an overloaded name does not
    // say which one is meant.
    type.StaticProperty("Instance", &Inventory::Instance)
        .StaticProperty("Events", &Inventory::Events)
        .Property("Count", &Inventory::Count)
        .Indexer([](Inventory& self, int index) { return self.Get(index); })
        .Indexer([](Inventory& self, Name name) { return self.Get(name); })
        .Method("HasItem", &Inventory::HasItem)
        .Method("IndexOf", [](Inventory& self, Name name) { return self.IndexOf(name); })
        .Method("IndexOf", [](Inventory& self, IInventoryItem* item) { return self.IndexOf(item); })
        .Method("Add", [](Inventory& self, Name name, bool serialize) { self.Add(name, serialize); }, {false})
        .Method("Add", [](Inventory& self, ItemPtr item) { self.Add(std::move(item)); })
        .Method("Insert", [](Inventory& self, int index, Name name) { self.Insert(index, name); })
        .Method("Insert", [](Inventory& self, int index, ItemPtr item) { self.Insert(index, std::move(item)); })
        .Method("Replace", &Inventory::Replace)
        .Method("Exchange", &Inventory::Exchange)
        .Method("Remove", [](Inventory& self, Name name, bool serialize) { self.Remove(name, serialize); }, {false})
        .Method("Remove", [](Inventory& self, int index) { self.Remove(index); })
        .Method("Clear", &Inventory::Clear)
        .Method("UpdateResourceKeys", &Inventory::UpdateResourceKeys);
}

void Inventory::Initialize()
{
    if (instance)
    {
        EngineLog.Error("Inventory class already initialized!");
        return;
    }
    // The constructor is private, so std::make_shared() can't be used here.
    instance.reset(new Inventory());
    // Must exist before the loop below, because each Add() raises OnAddItem. The items are added
    // without `serialize`, so loading does not write them back.
    events = std::make_unique<InventoryEvents>();
    for (const std::string& name : DataAccess::Instance()->InvGetList())
    {
        instance->Add(name);
    }
    // A script call that fails inside an action undoes in the database alone what it put in the bag or took out: a
    // key taken out for a lock that stayed shut would be gone until the next start.
    Inventory* self = instance.get();
    DataRequesterLocal::ReadBackOnRollback(self, &Inventory::ReadBackWritten);
    if (DataRequesterLocal* database = DataRequesterLocal::Instance())
    {
        database->OnCommitted.AddListener(self, [self] { self->written.clear(); });
    }
}

Inventory* Inventory::Instance()
{
    return instance.get();
}

InventoryEvents* Inventory::Events()
{
    return events.get();
}

void Inventory::Destroy()
{
    Clear();
    // Ends the life of this object, so no member may be used after this line.
    instance.reset();
}

Inventory::ItemPtr Inventory::Get(int index) const
{
    // Any index outside the list gives null, NotFound included, which lets callers pass the result
    // of Find() straight in.
    return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)] : nullptr;
}

Inventory::ItemPtr Inventory::Get(const std::string& name) const
{
    return Get(Find(name));
}

int Inventory::IndexOf(const std::string& name) const
{
    return CheckName(name) ? Find(name) : NotFound;
}

int Inventory::IndexOf(const IInventoryItem* item) const
{
    const int index = CheckPresent(item) ? Find(item->Name()) : NotFound;
    // The name finds the place and the pointer decides: another object with the same name as a
    // held item is reported as not found.
    return Get(index).get() == item ? index : NotFound;
}

void Inventory::Add(const std::string& name, bool serialize)
{
    if (CheckName(name))
    {
        InternalAdd(std::make_shared<InventoryItem>(name), serialize, AtTheEnd);
    }
}

void Inventory::Add(ItemPtr inventoryItem)
{
    if (CheckItem(inventoryItem))
    {
        InternalAdd(std::move(inventoryItem), false, AtTheEnd);
    }
}

void Inventory::Insert(int index, const std::string& name)
{
    if (CheckIndex(index) && CheckName(name))
    {
        InternalAdd(std::make_shared<InventoryItem>(name), false, index);
    }
}

void Inventory::Insert(int index, ItemPtr inventoryItem)
{
    if (CheckIndex(index) && CheckItem(inventoryItem))
    {
        InternalAdd(std::move(inventoryItem), false, index);
    }
}

bool Inventory::Replace(const std::string& existsItem, ItemPtr newItem)
{
    // Both arguments are checked before anything changes, so a bad new item can't cost the old one
    // its place.
    const int index = CheckName(existsItem) && CheckItem(newItem) ? FindHeld(existsItem) : NotFound;
    if (index == NotFound)
    {
        return false;
    }
    // A namesake at the same position is the item being replaced, so "Key" may take the place of
    // "key". One at another position would break the rule of unique names.
    if (const int namesake = Find(newItem->Name()); namesake != NotFound && namesake != index)
    {
        LogAlreadyHeld(newItem->Name());
        return false;
    }
    // The old item has to go first, or InternalAdd() would refuse a new one with the same name.
    // Listeners get OnRemoveItem, then OnAddItem, and the database is not written.
    InternalRemove(index, false);
    InternalAdd(std::move(newItem), false, index);
    return true;
}

bool Inventory::Exchange(const std::string& existsItem1, const std::string& existsItem2)
{
    const int first = FindHeld(existsItem1);
    // The second lookup is skipped when the first fails, so one error is logged. Naming the same
    // item twice swaps it with itself and succeeds.
    const int second = first == NotFound ? NotFound : FindHeld(existsItem2);
    if (second == NotFound)
    {
        return false;
    }
    std::iter_swap(items.begin() + first, items.begin() + second);
    return true;
}

void Inventory::Remove(const std::string& name, bool serialize)
{
    if (const int index = FindHeld(name); index != NotFound)
    {
        InternalRemove(index, serialize);
    }
}

void Inventory::Remove(int index)
{
    if (CheckIndex(index))
    {
        InternalRemove(index, false);
    }
}

void Inventory::UpdateResourceKeys()
{
    for (const ItemPtr& item : items)
    {
        item->GenerateResourceKeys();
    }
}

int Inventory::Find(const std::string& name) const
{
    const auto found = std::ranges::find_if(items, [&](const ItemPtr& item) { return item->NameEquals(name); });
    return found == items.end() ? NotFound : static_cast<int>(found - items.begin());
}

int Inventory::FindHeld(const std::string& name) const
{
    const int index = IndexOf(name);
    // IndexOf() has already logged an empty name, so this avoids a second message.
    if (index == NotFound && !name.empty())
    {
        Logger.ErrorFormat("Can't found item with name \"{0}\" in inventory.", name);
    }
    return index;
}

bool Inventory::CheckIndex(int index) const
{
    // Held items are never null, so a null here means a bad index. With 3 items, 0 to 2 pass and 3
    // is refused.
    if (!Get(index))
    {
        Logger.ErrorFormat("Inventory index ({0}) out of range.", index);
        return false;
    }
    return true;
}

void Inventory::NoteWritten(const std::string& name)
{
    if (std::ranges::none_of(written, [&](const std::string& noted) { return Strings::EqualsIgnoreCase(noted, name); }))
    {
        written.push_back(name);
    }
}

void Inventory::ReadBackWritten()
{
    if (written.empty())
    {
        return;
    }
    const std::vector<std::string> stored = DataAccess::Instance()->InvGetList();
    // Walks a copy, because listeners of the events raised below may add or remove with
    // `serialize` and so change `written` during the loop.
    for (const std::string& name : std::vector<std::string>(written))
    {
        const bool kept = std::ranges::any_of(
            stored, [&](const std::string& storedName) { return Strings::EqualsIgnoreCase(storedName, name); });
        const int index = Find(name);
        // A key removed in a failed action is stored again but missing here, so it returns. In the
        // opposite case, an item whose adding was undone is dropped. Neither writes, since the
        // database is already right.
        if (kept && index == NotFound)
        {
            InternalAdd(std::make_shared<InventoryItem>(name), false, AtTheEnd);
        }
        else if (!kept && index != NotFound)
        {
            InternalRemove(index, false);
        }
    }
}

void Inventory::InternalAdd(ItemPtr item, bool serialize, int insertIndex)
{
    // Copied now, because the item is moved into the list before the name is last used.
    const std::string name = item->Name();
    // Each way of adding ends here, so this one check keeps names unique.
    if (Find(name) != NotFound)
    {
        LogAlreadyHeld(name);
        return;
    }
    // A listener of the removal in Replace may have shortened the list.
    const int index = insertIndex == AtTheEnd ? Count() : std::min(insertIndex, Count());
    items.insert(items.begin() + index, std::move(item));
    if (serialize)
    {
        // Noted before the write, so that a commit raised during it clears this name too.
        NoteWritten(name);
        DataAccess::Instance()->InvAddItems(name, 1);
    }
    // Raised last, so listeners see the list and the database already changed.
    events->OnAddItem.Invoke(name);
}

void Inventory::InternalRemove(int index, bool serialize)
{
    // The index must be valid, as it is not checked here. The name is copied because the erase may
    // release the last owner of the item.
    const std::string name = Get(index)->Name();
    items.erase(items.begin() + index);
    if (serialize)
    {
        NoteWritten(name);
        DataAccess::Instance()->InvRemoveItems(name, 1);
    }
    events->OnRemoveItem.Invoke(name, index);
}
} // namespace OrvelEngine
