#pragma once

#include "engine/core/events.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{
class IInventoryItem;

class InventoryEvents final : public virtual Object
{
public:
    static void Describe(Type<InventoryEvents>& type);

    Events::OrvelEvent<const std::string&> OnAddItem;
    /// With the position that the item had.
    Events::OrvelEvent<const std::string&, int> OnRemoveItem;
};

/// The quest items that the player holds, in order, each name once whatever its letter case. Only Add and Remove with
/// `serialize` write to the database, and when writes are rolled back the items that they named follow the stored
/// ones again. A refused operation logs why and changes nothing.
class Inventory final : public virtual Object
{
public:
    using ItemPtr = std::shared_ptr<IInventoryItem>;

    static void Describe(Type<Inventory>& type);

    /// Reads the stored items.
    static void Initialize();
    /// Null before Initialize and after Destroy.
    static Inventory* Instance();
    /// Null before the first Initialize.
    static InventoryEvents* Events();
    void Destroy();

    int Count() const { return static_cast<int>(items.size()); }
    /// Null when there is none.
    ItemPtr Get(int index) const;
    ItemPtr Get(const std::string& name) const;
    bool HasItem(const std::string& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const std::string& name) const;
    int IndexOf(const IInventoryItem* item) const;

    void Add(const std::string& name, bool serialize = false);
    void Add(ItemPtr inventoryItem);
    /// Inserts before an existing item; use Add for the end.
    void Insert(int index, const std::string& name);
    void Insert(int index, ItemPtr inventoryItem);
    bool Replace(const std::string& existsItem, ItemPtr newItem);
    bool Exchange(const std::string& existsItem1, const std::string& existsItem2);
    void Remove(const std::string& name, bool serialize = false);
    void Remove(int index);
    /// Raises no event.
    void Clear() { items.clear(); }

    /// Call after sprite groups were loaded or unloaded.
    void UpdateResourceKeys();

private:
    Inventory() = default;

    int Find(const std::string& name) const;
    int FindHeld(const std::string& name) const;
    bool CheckIndex(int index) const;
    void InternalAdd(ItemPtr item, bool serialize, int insertIndex);
    void InternalRemove(int index, bool serialize);
    void NoteWritten(const std::string& name);
    /// Holds or drops each item written since the last commit as the database now does; a name that is not written
    /// may differ from the stored ones by design, and is left alone. A returning item goes at the end.
    void ReadBackWritten();

    std::vector<ItemPtr> items;
    /// The names of the items added or removed with `serialize` since the last commit, which a rollback may undo.
    std::vector<std::string> written;
};
} // namespace OrvelEngine
