// The registry of hidden objects, the search list, finding and the saved found items.

#include "engine/scenes/ho/abstract_ho_location.h"

#include "engine/core/random.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/ho/hints_manager.h"
#include "engine/scenes/items/scene_items_collection.h"
#include "engine/scenes/tasks/task_panel.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::HO
{
// The return value tells a new key from a repeated one, which BuildSearchList uses to drop
// duplicates. After adding "Lamp", adding "lamp" returns false and "Lamp" stays as the spelling.
bool NoCaseKeySet::Add(const std::string& key)
{
    if (keys.Contains(key))
    {
        return false;
    }
    keys[key] = true;
    return true;
}

// An absent key is no error: it returns false, so callers remove without checking first.
bool NoCaseKeySet::Remove(std::string_view key)
{
    return keys.Erase(key);
}

// Gives copies in first-added order and first-added spelling, in the plain form that the script
// call in _GetRandomItems takes.
std::vector<std::string> NoCaseKeySet::Keys() const
{
    std::vector<std::string> result;
    result.reserve(keys.Entries().size());
    for (const auto& [key, _] : keys.Entries())
    {
        result.push_back(key);
    }
    return result;
}

void IHintsManager::Describe(Type<IHintsManager>& type)
{
    using Self = IHintsManager;
    // The casts choose the overloads that scripts can call: hints are created and cancelled by
    // item id here, not by item pointer.
    type.Property("HintedItemsIds", &Self::HintedItemsIds)
        .Property("HintedItems", &Self::HintedItems)
        .Method("CreateHintAnimation",
                static_cast<void (Self::*)(int, OnHintComplete, const std::string&)>(&Self::CreateHintAnimation))
        .Method("CancelHintAnimation", static_cast<void (Self::*)(int)>(&Self::CancelHintAnimation));
}

void AbstractHoLocation::Describe(Type<AbstractHoLocation>& type)
{
    using Self = AbstractHoLocation;
    // Where a method is overloaded, the cast picks the variant that a script can use. Marking goes
    // by item name, while GetHiddenObject is bound twice, by name and by id.
    type.Base<LocationScene>()
        .Base<IHoLocation>()
        .Property("ItemsToFind", &Self::ItemsToFind)
        .Property("CurSearchListKeys", &Self::CurSearchListKeys)
        .Property("ItemsToFindTotal", &Self::ItemsToFindTotal)
        .Property("ItemsFound", &Self::ItemsFound)
        .Method("IncludeToSearchList", &Self::IncludeToSearchList, {false})
        .Method("ExcludeFromSearchList", &Self::ExcludeFromSearchList)
        .Method("MarkItemAsFound", static_cast<void (Self::*)(const std::string&)>(&Self::MarkItemAsFound))
        .Method("MarkTaskCompleted", static_cast<void (Self::*)(const std::string&)>(&Self::MarkTaskCompleted))
        .Method("PickItem", &Self::PickItem)
        .Method("CompleteItemFoundAnim", &Self::CompleteItemFoundAnim, {false})
        .Method("ShowHint", &Self::ShowHint, {0})
        .Method("GetHiddenObject",
                static_cast<HiddenObjectBase* (Self::*)(const std::string&) const>(&Self::GetHiddenObject))
        .Method("GetHiddenObject", static_cast<HiddenObjectBase* (Self::*)(int) const>(&Self::GetHiddenObject))
        .Method("GetHoItemDifficulty", &Self::GetHoItemDifficulty)
        .Method("IsHoItemActive", &Self::IsHoItemActive)
        .Method("IsObjectToFind", &Self::IsObjectToFind)
        .Method("IsSearchCompleted", &Self::IsSearchCompleted)
        .Method("SerializeFoundItems", &Self::SerializeFoundItems)
        .Method("ClearFoundItems", &Self::ClearFoundItems)
        .Method("GetLocalizedName", &Self::GetLocalizedName);
}

AbstractHoLocation::AbstractHoLocation() = default;

AbstractHoLocation::~AbstractHoLocation() = default;

// Called once for each tagged item during registration. An override returns a bare record, since
// RegisterHiddenObjects initializes it right afterwards.
std::unique_ptr<HiddenObjectBase> AbstractHoLocation::CreateHiddenObject() const
{
    return std::make_unique<HiddenObjectBase>();
}

void AbstractHoLocation::_onInit()
{
    LocationScene::_onInit();
    localeItems = LocaleManager::Instance()->GetItemsGroup(SceneName(), true);
    polygonsCache = GetComponent<OrvelEngine::PolygonsCache>();
    // Registration must precede loading: LoadFoundItems keeps only names that hoItems already
    // knows, so with the order reversed every stored find would be dropped.
    RegisterHiddenObjects();
    LoadFoundItems();
    // A script call that fails inside an action, as a search's payment may, undoes in the database alone the finds
    // that it saved: the next visits would choose as if they were saved, and never save them.
    DataRequesterLocal::ReadBackOnRollback(this, &AbstractHoLocation::ReadBackFoundItems);
    markEventsHandler.emplace(Callback<void()>(this, &AbstractHoLocation::AllTasksMarked));
    badClicksList.assign(badClicksInPeriod, 0);
}

// Fills three lookups over the records that `registry` owns. hiddenObjects maps the exact item
// name to its record, hoItems maps a search key to the objects found under it, and hoSets maps a
// set name to its members. The lookups hold raw pointers, which stay valid when `registry` grows
// because only the unique_ptrs move.
void AbstractHoLocation::RegisterHiddenObjects()
{
    registry.reserve(100);
    for (SceneItemAbstract* item : SceneItemsCollection()->Objects())
    {
        if (!IsHO(item))
        {
            continue;
        }
        std::unique_ptr<HiddenObjectBase> object = CreateHiddenObject();
        object->Initialize(*item, item->GetComponent<IHOSettings>());
        HiddenObjectBase* record = object.get();
        // On a repeated name nothing is inserted, and the new record dies with `object` at the end
        // of this pass, so no lookup may have received its pointer before this check.
        if (!hiddenObjects.try_emplace(item->Name(), record).second)
        {
            Log("Two hidden objects are named '" + item->Name() + "': the second is no hidden object.");
            continue;
        }
        registry.push_back(std::move(object));
        if (record->SetName().empty() && record->IsGroupItem())
        {
            // Group members share one key: three objects of a group "Keys" become one entry with
            // three objects, searched as a single task. An object that has both a set and a group
            // is registered under its own name instead.
            hoItems[record->GroupName()].push_back(record);
        }
        else if (hoItems.Contains(item->Name()))
        {
            // hiddenObjects compares names exactly but hoItems ignores case, so "Cup" and "cup"
            // both pass the first check and meet here. A group key equal to the item's name leads
            // here as well.
            Log("The hidden object '" + item->Name() + "' has the name of another item: it is never searched.");
        }
        else
        {
            hoItems[item->Name()].push_back(record);
        }
        if (!record->SetName().empty())
        {
            // Set members also have their own entry in hoItems, because the member that a visit
            // shows is searched under its own name.
            hoSets[record->SetName()].push_back(record);
        }
    }
}

// Only adds to foundItemsRaw, so a caller that wants an exact copy of the stored state clears the
// set first.
void AbstractHoLocation::LoadFoundItems()
{
    const ColumnTable stored =
        DataAccess::Instance()->SceneValuesGetByExt(ChapterName(), SceneName(), DbFoundExtension);
    const std::vector<std::string> names = TextsOf(stored, "name");
    const std::vector<DbValue>& values = ColumnOf(stored, "value");
    for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
    {
        // A stored row can hold false, which is how ClearFoundItems forgets a find. Names that are
        // no longer a search key of the scene are skipped too.
        if (values[i].As<bool>().value_or(false) && hoItems.Contains(names[i]))
        {
            foundItemsRaw.Add(names[i]);
        }
    }
}

void AbstractHoLocation::ReadBackFoundItems()
{
    foundItemsRaw.Clear();
    LoadFoundItems();
}

bool AbstractHoLocation::IsHO(const SceneItemAbstract* item) const
{
    return item && item->GetNode().Tag() == HiddenObjectTag;
}

void AbstractHoLocation::OnActivate()
{
    // The base activation runs first, then each activation builds a completely new list; nothing
    // of the previous visit's list is resumed.
    LocationScene::OnActivate();
    BuildSearchList();
}

void AbstractHoLocation::BuildSearchList()
{
    activatedOnce = true;
    searchComplete = false;
    badClickIdx = 0;
    // A visit starts its own count of running marks; the last visit's were stopped with it.
    markEventsHandler.emplace(Callback<void()>(this, &AbstractHoLocation::AllTasksMarked));

    // The cut polygons come before the script's turn, because IncludeToSearchList refuses an item
    // when one of its objects has none.
    CalcCutPolygons();
    HideUnusedItems();

    // Cleared right before OnPreprocessSearchList, in which the script fills both lists again.
    // Includes and excludes therefore last for one visit only.
    highIncludedItemsCount = 0;
    includedItems.clear();
    excludedItems.clear();
    OnPreprocessSearchList();
    ProcessingSets(GetSpecifiedSetIndex());

    NoCaseKeySet sourceItems;
    // A working copy: the removals below narrow what this visit's choice is told, while
    // foundItemsRaw keeps the full record.
    NoCaseKeySet foundItems = foundItemsRaw;
    for (const std::string& key : includedItems)
    {
        foundItems.Remove(key);
    }
    for (const std::string& key : excludedItems)
    {
        foundItems.Remove(key);
    }
    for (const auto& [key, objects] : hoItems.Entries())
    {
        // Candidates are the items still active after the sets were processed. An inactive item
        // also leaves the found keys, so the random choice hears only of items that it could pick.
        if (IsHoItemActive(key))
        {
            sourceItems.Add(key);
        }
        else if (!objects.empty())
        {
            foundItems.Remove(objects.front()->HOItemName());
        }
    }
    // Included items are listed in any case, so they must not be drawn a second time.
    for (const std::string& key : includedItems)
    {
        sourceItems.Remove(key);
    }
    for (const std::string& key : excludedItems)
    {
        sourceItems.Remove(key);
    }
    for (auto key = includedItems.rbegin(); key != includedItems.rend(); ++key)
    {
        // The pointer needs no check, as IncludeToSearchList admits only keys that hoItems
        // contains. This runs after the candidates were gathered and shows included objects that
        // were inactive until now.
        for (HiddenObjectBase* object : *hoItems.Find(*key))
        {
            object->SetActive(true);
        }
    }

    const int requested = _GetAmountOfItemsToFind();
    // A negative request means everything available: with 12 candidates and 3 included items,
    // `wanted` is 15 and 12 are left to choose. A request of 10 leaves 7.
    const int wanted = requested < 0 ? sourceItems.Count() + static_cast<int>(includedItems.size()) : requested;
    itemsFound = 0;
    int randomCount = wanted - static_cast<int>(includedItems.size());
    if (randomCount < 0)
    {
        Log(Format("'requestedItemsCount={0}' less then 'includedItemsCount={1}'", wanted, includedItems.size()),
            LogType::Warning);
        // Included items win over the requested amount: a request of 2 with 3 included gives -1,
        // is raised to 0, and the visit still searches all 3.
        randomCount = 0;
    }

    itemsToFind = includedItems;
    NoCaseKeySet listed;
    for (const std::string& key : itemsToFind)
    {
        listed.Add(key);
    }
    // The keys may come from a script, so unknown and repeated ones are logged and dropped.
    // AddToSearchList dereferences the lookup of each key and relies on this filter. The list can
    // end up shorter than `wanted`.
    for (std::string& key : _GetRandomItems(sourceItems, foundItems, randomCount))
    {
        if (!hoItems.Contains(key))
        {
            Log("The random choice gave '" + key + "', which is no item of the scene.");
        }
        else if (!listed.Add(key))
        {
            Log("The random choice gave '" + key + "', which is listed already.");
        }
        else
        {
            itemsToFind.push_back(std::move(key));
        }
    }
    // Shuffling starts behind the items included high on the list. With 2 of those among 10,
    // positions 0 and 1 keep their place and the other 8 are mixed.
    Utils::RandomShuffle(itemsToFind, highIncludedItemsCount, static_cast<int>(itemsToFind.size()));
    itemsToFindTotal = static_cast<int>(itemsToFind.size());

    // With a limit and size of 6 and 15 items, entries 0 to 5 are shown and nextItemToFindIndex
    // becomes 6. With only 4 items, slots 4 and 5 are switched off. A limit above the number of
    // slots makes further entries searchable without a slot to activate.
    const int capacity = std::min(TaskListLimit(), itemsToFindTotal);
    curSearchList.clear();
    for (int i = 0; i < capacity; ++i)
    {
        if (i < TaskListSize())
        {
            SetTaskActive(i, true);
        }
        AddToSearchList(itemsToFind[i], i);
    }
    for (int slot = std::max(capacity, 0); slot < TaskListSize(); ++slot)
    {
        SetTaskActive(slot, false);
    }
    // The first entry still waiting; OnTaskCompleteAnimFinish moves it on as slots become free.
    // The lower bound of 0 covers a negative limit.
    nextItemToFindIndex = std::max(capacity, 0);

    if (itemsToFind.empty())
    {
        CompleteEmptySearch();
    }
}

void AbstractHoLocation::CompleteEmptySearch()
{
    // Nothing is searched and nothing waits: the search is over before it began.
    Log("Nothing to search in this visit.", LogType::Warning);
    // Must come before AllTasksMarked, which passes the end on only when searchComplete is set.
    SearchComplete();
    AllTasksMarked();
}

void AbstractHoLocation::_onDeactivate()
{
    // Marks are stopped before the base class deactivates, while the slots can still be asked for.
    StopTaskMarks();
    LocationScene::_onDeactivate();
}

void AbstractHoLocation::StopTaskMarks()
{
    for (int slot = 0; slot < TaskListSize(); ++slot)
    {
        if (TaskSystem::ITask* task = GetTask(slot))
        {
            StopRoutines(task);
        }
    }
    // From here until the next activation MarkTaskCompleted finds no handler and finishes a task
    // directly, without playing a mark.
    markEventsHandler.reset();
}

void AbstractHoLocation::IncludeToSearchList(const std::string& itemName, bool highOnTheList)
{
    const Objects* objects = hoItems.Find(itemName);
    if (!objects)
    {
        Log(Format("Couldn't include item '{0}' to search list because item doesn't exist!", itemName));
        return;
    }
    // Looking at the first object is enough: set members are registered under their own names, not
    // under a shared group key.
    if (!objects->empty() && !objects->front()->SetName().empty())
    {
        Log("Method IncludeToSearchList() doesn't support objects from sets!");
        return;
    }
    // One object without a polygon rejects the whole item, since a group is complete only when
    // each of its objects has been found.
    if (std::ranges::any_of(*objects, [this](const HiddenObjectBase* object) { return !CutPolygonOf(*object); }))
    {
        Log(Format("Couldn't include item '{0}' to search list because it has no polygon!", itemName));
        return;
    }
    const bool listed = std::ranges::any_of(
        includedItems, [&](const std::string& key) { return Strings::EqualsIgnoreCase(key, itemName); });
    if (listed)
    {
        Log(Format("Item '{0}' is included to the search list already.", itemName));
        return;
    }
    if (highOnTheList)
    {
        // High items form a block at the front, in call order. Including A normally, then B and C
        // high, gives B, C, A with a count of 2, and the shuffle later leaves B and C alone.
        includedItems.insert(includedItems.begin() + highIncludedItemsCount++, itemName);
    }
    else
    {
        includedItems.push_back(itemName);
    }
}

void AbstractHoLocation::ExcludeFromSearchList(const std::string& itemName)
{
    if (!hoItems.Contains(itemName))
    {
        Log(Format("Couldn't exclude item '{0}' from search list because item doesn't exist!", itemName));
        return;
    }
    // Repeats do no harm here, because removing a key that is already gone has no effect.
    excludedItems.push_back(itemName);
}

// The script's number comes first, and a negative one passes through with its meaning of all
// candidates. A number that does not convert to int counts as 0. An answer of another kind, or
// none, leaves the amount to the concrete location.
int AbstractHoLocation::_GetAmountOfItemsToFind()
{
    const auto answer = LuaHelper()->CallFunction<Value>("extern_GetAmountOfItemsToFind");
    if (answer && answer->IsNumber())
    {
        return ConvertLuaValue<int>(*answer).value_or(0);
    }
    return GetAmountOfItemsToFind();
}

std::vector<std::string> AbstractHoLocation::_GetRandomItems(const NoCaseKeySet& sourceItems,
                                                             const NoCaseKeySet& foundItems, int numberOfItems)
{
    const auto answer =
        LuaHelper()->CallFunction<Value>("extern_GetRandomItems", sourceItems.Keys(), foundItems.Keys(), numberOfItems);
    // A script without the function, or with a failing one, leaves the choice to the location; nil chooses nothing.
    if (!answer)
    {
        return GetRandomItems(sourceItems, foundItems, numberOfItems);
    }
    std::vector<std::string> chosen;
    if (answer->IsNull())
    {
        return chosen;
    }
    const auto table = ConvertLuaValue<std::shared_ptr<LuaTable>>(*answer);
    if (!table || !*table)
    {
        Log("extern_GetRandomItems gave no table of item keys, so the location chooses.");
        return GetRandomItems(sourceItems, foundItems, numberOfItems);
    }
    // Only the values matter, not the table's keys. Whether each text is a real item key is
    // checked later, in BuildSearchList.
    for (const auto& [key, value] : (*table)->Entries())
    {
        if (const std::string* text = value.IfText())
        {
            chosen.push_back(*text);
        }
        else
        {
            Log("extern_GetRandomItems gave a value that is no item key.");
        }
    }
    return chosen;
}

void AbstractHoLocation::OnPreprocessSearchList()
{
    LuaHelper()->CallFunction("extern_OnPreprocessSearchList");
}

// Puts one entry on show: the objects of the item become findable and the slot gets its text. The
// key must exist in hoItems.
void AbstractHoLocation::AddToSearchList(const std::string& hoItemName, int taskTextIndex)
{
    const Objects& objects = *hoItems.Find(hoItemName);
    auto task = std::make_shared<HOItemTask>();
    task->textContentIdx = taskTextIndex;
    // A single object counts as 0, a group of three as 3. MarkTaskCompleted depends on this:
    // lowering 0 gives -1, which completes the task at the first find.
    task->count = objects.size() == 1 ? 0 : static_cast<int>(objects.size());
    for (const HiddenObjectBase* object : objects)
    {
        // All objects of a group share one task, so finding any of them lowers the same count.
        curSearchList.emplace_back(object->Id(), task);
    }
    if (TaskSystem::ITask* slot = GetTask(taskTextIndex))
    {
        // A refilled slot may still be marked for its previous entry, so it is reset before it
        // receives the new text.
        slot->ResetToDefault();
    }
    SetTaskData(taskTextIndex, hoItemName, task->count);
    OnAddToSearchList(hoItemName, taskTextIndex);
}

void AbstractHoLocation::PickItem(ISceneItem* item)
{
    if (!item)
    {
        return;
    }
    IHintsManager* hints = HintsManager();
    if (hints && std::ranges::count(hints->HintedItems(), item) > 0)
    {
        // The hint ends before the item is marked, as marking may deactivate the item at once.
        hints->CancelHintAnimation(item);
    }
    MarkItemAsFound(item);
    PlayItemFoundSound();
    LuaHelper()->CallCachedFunction("extern_OnPickItem", item);
}

void AbstractHoLocation::MarkItemAsFound(const std::string& itemName)
{
    if (ISceneItem* item = SceneItemsCollection()->TryGet(itemName))
    {
        MarkItemAsFound(item);
    }
}

void AbstractHoLocation::MarkTaskCompleted(const std::string& itemName)
{
    if (ISceneItem* item = SceneItemsCollection()->TryGet(itemName))
    {
        MarkTaskCompleted(item);
    }
}

void AbstractHoLocation::MarkItemAsFound(ISceneItem* item)
{
    // Refuses items that are not on show, including those whose entry still waits for a slot and
    // those already found.
    if (!IsObjectToFind(item->Id()))
    {
        Log("'" + item->Name() + "' is not searched now, so it can't be found.");
        return;
    }
    item->SetDisabled(true);
    foundIds.insert(item->Id());
    // The animation starts before the task is completed, so at the last find the item is already
    // on its way out when the script hears that the search is complete.
    StartItemFoundAnim(item);
    MarkTaskCompleted(item);
}

void AbstractHoLocation::StartItemFoundAnim(ISceneItem* item)
{
    // A script that takes over the animation has to end it through CompleteItemFoundAnim;
    // otherwise the item is hidden immediately.
    if (!LuaHelper()->CallCachedFunction("extern_StartItemFoundAnim", item))
    {
        CompleteItemFoundAnim(item, false);
    }
}

void AbstractHoLocation::CompleteItemFoundAnim(ISceneItem* item, bool)
{
    if (item)
    {
        item->SetActive(false);
    }
}

// Takes one object off the search and, when it was the last of its task, counts the item and marks
// its slot. A group of three goes 3, 2, 1, 0: the first two finds only update the slot's text, and
// the third completes it. The item itself is neither disabled nor hidden here.
void AbstractHoLocation::MarkTaskCompleted(ISceneItem* item)
{
    const auto found = std::ranges::find(curSearchList, item->Id(), &decltype(curSearchList)::value_type::first);
    if (found == curSearchList.end())
    {
        Log("'" + item->Name() + "' is not searched now, so its task can't be completed.");
        return;
    }
    // Copied before the erase, which destroys the entry's own pointer; for the last object that
    // could be the only one left.
    const std::shared_ptr<HOItemTask> task = found->second;
    curSearchList.erase(found);
    if (--task->count > 0)
    {
        const HiddenObjectBase* object = GetHiddenObject(item->Name());
        SetTaskData(task->textContentIdx, object ? object->HOItemName() : item->Name(), task->count);
        return;
    }

    ++itemsFound;
    // An empty list alone does not end the search. When the player is faster than the marks, all
    // shown items may be found while others still wait for a slot, and then nextItemToFindIndex is
    // below the size.
    if (curSearchList.empty() && nextItemToFindIndex >= static_cast<int>(itemsToFind.size()))
    {
        // Set before the mark starts, so that AllTasksMarked already sees searchComplete when this
        // last mark ends.
        SearchComplete();
    }
    TaskSystem::ITask* slot = GetTask(task->textContentIdx);
    if (!slot || !markEventsHandler)
    {
        // Without a slot or handler there is no mark to wait for, so the next entry is brought in
        // right away.
        OnTaskCompleteAnimFinish(task);
        return;
    }
    slot->SetMarked(markEventsHandler->AddEvent({this, [this, task] { OnTaskCompleteAnimFinish(task); }}));
}

void AbstractHoLocation::SearchComplete()
{
    searchComplete = true;
    LuaHelper()->CallFunction("extern_SearchComplete");
}

// The next entry is taken when a mark ends, not when the item is found, so slots are refilled in
// the order in which their marks finish. Once nothing waits, the slot keeps its completed task.
void AbstractHoLocation::OnTaskCompleteAnimFinish(const std::shared_ptr<HOItemTask>& task)
{
    if (nextItemToFindIndex < static_cast<int>(itemsToFind.size()))
    {
        AddToSearchList(itemsToFind[nextItemToFindIndex], task->textContentIdx);
        ++nextItemToFindIndex;
    }
}

// Also reached in the middle of a search, whenever no mark happens to be running; the flag lets
// only the real end through.
void AbstractHoLocation::AllTasksMarked()
{
    if (searchComplete)
    {
        AllObjectsFound();
    }
}

void AbstractHoLocation::AllObjectsFound()
{
    LuaHelper()->CallFunction("extern_AllObjectsFound");
}

// Stores the whole list of the visit without checking which entries were found, so the caller
// decides when that is right. Memory is updated along with the database, and the next visit needs
// no reload.
void AbstractHoLocation::SerializeFoundItems()
{
    for (const std::string& key : itemsToFind)
    {
        DataAccess::Instance()->SceneValueSet(ChapterName(), SceneName(), key, true, DbFoundExtension);
        foundItemsRaw.Add(key);
    }
}

void AbstractHoLocation::ClearFoundItems()
{
    foundItemsRaw.Clear();
    // The names come from the database, not from memory, so rows that LoadFoundItems skipped are
    // reset too. Rows are set to false, not deleted.
    const ColumnTable stored =
        DataAccess::Instance()->SceneValuesGetByExt(ChapterName(), SceneName(), DbFoundExtension);
    for (const std::string& name : TextsOf(stored, "name"))
    {
        DataAccess::Instance()->SceneValueSet(ChapterName(), SceneName(), name, false, DbFoundExtension);
    }
}

// The name must match in letter case, unlike the item keys of GetGroup or IsHoItemActive. For an
// object of a group this is its own name, not the group's.
HiddenObjectBase* AbstractHoLocation::GetHiddenObject(const std::string& objName) const
{
    const auto found = hiddenObjects.find(objName);
    if (found == hiddenObjects.end())
    {
        Log(Format("There is no hidden object with name '{0}'!", objName));
        return nullptr;
    }
    return found->second;
}

HiddenObjectBase* AbstractHoLocation::GetHiddenObject(int objId) const
{
    const ISceneItem* item = SceneItemsCollection()->TryGet(objId);
    // The id leads to the scene item and its name to the record, so an unknown id and an item that
    // is no hidden object both end in the same log line.
    const auto found = item ? hiddenObjects.find(item->Name()) : hiddenObjects.end();
    if (found == hiddenObjects.end())
    {
        Log(Format("There is no hidden object with id '{0}'!", objId));
        return nullptr;
    }
    return found->second;
}

const std::vector<HiddenObjectBase*>* AbstractHoLocation::GetGroup(const std::string& groupName) const
{
    const Objects* objects = hoItems.Find(groupName);
    return objects && objects->size() > 1 ? objects : nullptr;
}

// The average over the item's objects: difficulties 2, 3 and 4 give 3. An unknown key gives 0,
// which looks the same as a real difficulty of 0 except for the log line.
float AbstractHoLocation::GetHoItemDifficulty(const std::string& itemName) const
{
    const Objects* objects = hoItems.Find(itemName);
    if (!objects || objects->empty())
    {
        Log(Format("There is no Item with name '{0}'!", itemName));
        return 0;
    }
    float sum = 0;
    for (const HiddenObjectBase* object : *objects)
    {
        sum += static_cast<float>(object->Difficulty());
    }
    return sum / static_cast<float>(objects->size());
}

bool AbstractHoLocation::IsHoItemActive(const std::string& itemName) const
{
    const Objects* objects = hoItems.Find(itemName);
    if (!objects)
    {
        Log(Format("There is no Item with name '{0}'!", itemName));
        return false;
    }
    // A group counts as active only when all its objects are; one hidden member keeps the whole
    // group from the random choice.
    return std::ranges::all_of(*objects, &HiddenObjectBase::Active);
}

bool AbstractHoLocation::IsObjectToFind(int itemId) const
{
    return std::ranges::count(curSearchList, itemId, &decltype(curSearchList)::value_type::first) > 0;
}

// These are ids of scene items, not item keys: a group on show contributes one id for each object
// still to find.
std::vector<int> AbstractHoLocation::CurSearchListKeys() const
{
    std::vector<int> ids;
    if (!activatedOnce)
    {
        return ids;
    }
    ids.reserve(curSearchList.size());
    for (const auto& [id, _] : curSearchList)
    {
        ids.push_back(id);
    }
    return ids;
}

std::string AbstractHoLocation::GetLocalizedName(const std::string& key, int index) const
{
    // Follows the count of a task: "lamp" with 0 stays "lamp", with 2 it becomes "lamp_2", so each
    // remaining count can have its own text. Without a locale group the composed key itself is
    // returned.
    const std::string name = index != 0 ? Format("{0}_{1}", key, index) : key;
    return localeItems ? localeItems->GetString(name) : name;
}
} // namespace OrvelEngine::HO
