#pragma once

#include "engine/core/multiple_events_handler.h"
#include "engine/scenes/hittest/polygons_controller.h"
#include "engine/scenes/ho/hidden_object.h"
#include "engine/scenes/items/scene_item_abstract.h"
#include "engine/scenes/location/location_scene.h"
#include "platform/text/strings.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace OrvelEngine::TaskSystem
{
class ITask;
}

namespace OrvelEngine::HO
{
class IHintsManager;

/// Keys of a search, in insertion order, that ignore letter case.
template <class V>
class NoCaseOrderedMap
{
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view key)
    {
        const auto found = index.find(Strings::ToLower(key));
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const V* Find(std::string_view key) const { return const_cast<NoCaseOrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The entry under the key, made empty when it is new. The first spelling of a key stays.
    V& operator[](const std::string& key)
    {
        const auto [found, added] = index.try_emplace(Strings::ToLower(key), entries.size());
        if (added)
        {
            entries.emplace_back(key, V{});
        }
        return entries[found->second].second;
    }
    /// Keeps the order of the others.
    bool Erase(std::string_view key)
    {
        const auto found = index.find(Strings::ToLower(key));
        if (found == index.end())
        {
            return false;
        }
        const std::size_t position = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [name, at] : index)
        {
            at -= at > position ? 1 : 0;
        }
        return true;
    }
    std::vector<Entry>& Entries() { return entries; }
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

/// Item keys in insertion order, each once whatever its letter case.
class NoCaseKeySet
{
public:
    bool Add(const std::string& key);
    bool Remove(std::string_view key);
    bool Contains(std::string_view key) const { return keys.Contains(key); }
    void Clear() { keys = {}; }
    std::vector<std::string> Keys() const;
    int Count() const { return static_cast<int>(keys.Entries().size()); }

private:
    NoCaseOrderedMap<bool> keys;
};

/// A location whose picture hides objects to find. Its objects (tag "hiddenObj") are searched alone, in groups that
/// are found for one task, or in sets of which a visit shows one member. Every activation builds a search list from
/// what the script includes and a random choice, shows a few entries at a time in the task slots of a concrete
/// location, and refills a slot once its mark has played. The script hears "extern_SearchComplete" at the last find
/// and "extern_AllObjectsFound" once the last mark has ended. Found items are kept per chapter and scene, and follow
/// the stored ones when writes are rolled back.
///
/// A concrete location supplies the task slots, the hints manager, the defaults of the search list and, when its
/// objects need more, the record that wraps each of them.
class AbstractHoLocation : public LocationScene, public IHoLocation
{
public:
    static constexpr const char* DbFoundExtension = "item_found";
    static constexpr const char* HiddenObjectTag = "hiddenObj";

    /// The task slot that shows an item, and how many of its objects are still to find: 0 for an item of one object.
    struct HOItemTask
    {
        int textContentIdx = 0;
        int count = 0;
    };

    /// The outline of an object without what its own children draw over it.
    struct CutObjPolygon
    {
        Rect rect;
        PolygonPaths paths;
    };

    static void Describe(Type<AbstractHoLocation>& type);

    AbstractHoLocation();
    ~AbstractHoLocation() override;

    /// Valid while the search list is prepared, in "extern_OnPreprocessSearchList".
    void IncludeToSearchList(const std::string& itemName, bool highOnTheList);
    void ExcludeFromSearchList(const std::string& itemName);
    /// By item name in the scene; a name that is no item does nothing.
    void MarkItemAsFound(const std::string& itemName);
    void MarkTaskCompleted(const std::string& itemName);
    virtual void PickItem(ISceneItem* item);
    virtual void CompleteItemFoundAnim(ISceneItem* item, bool forced);
    /// Whether a hint started moving the camera or showing; it does not promise that one is shown.
    virtual bool ShowHint(int numberOfHints);

    HiddenObjectBase* GetHiddenObject(const std::string& objName) const;
    HiddenObjectBase* GetHiddenObject(int objId) const;
    /// Null unless the key names more than one object.
    const std::vector<HiddenObjectBase*>* GetGroup(const std::string& groupName) const;
    /// The objects of an item key; null, without a log line, for a key that the scene lacks.
    const std::vector<HiddenObjectBase*>* GetItemObjects(const std::string& itemName) const
    {
        return hoItems.Find(itemName);
    }
    float GetHoItemDifficulty(const std::string& itemName) const;
    bool IsHoItemActive(const std::string& itemName) const;
    bool IsObjectToFind(int itemId) const final;
    bool IsHO(const SceneItemAbstract* item) const;
    bool IsSearchCompleted() const { return searchComplete; }
    void SerializeFoundItems();
    void ClearFoundItems();

    const std::vector<std::string>& ItemsToFind() const { return itemsToFind; }
    std::vector<int> CurSearchListKeys() const;
    int ItemsToFindTotal() const { return itemsToFindTotal; }
    int ItemsFound() const { return itemsFound; }
    const std::unordered_map<int, CutObjPolygon>& CutPolygons() const { return _cutPolygons; }
    bool IsSceneDragEnabled() override;

protected:
    /// The record of one hidden object. A location whose objects need more than their settings derives its own.
    virtual std::unique_ptr<HiddenObjectBase> CreateHiddenObject() const;

    virtual IHintsManager* HintsManager() const = 0;
    virtual int TaskListSize() const = 0;
    virtual int TaskListLimit() const { return TaskListSize(); }
    virtual TaskSystem::ITask* GetTask(int index) const = 0;
    /// Negative: all candidates.
    virtual int GetAmountOfItemsToFind() = 0;
    virtual std::vector<std::string> GetRandomItems(const NoCaseKeySet& sourceItems, const NoCaseKeySet& foundItems,
                                                    int numberOfItems) = 0;
    virtual void SetTaskActive(int taskIndex, bool value) = 0;
    /// `itemIndex` is the item's count of objects still to find, 0 for a single object.
    virtual void SetTaskData(int taskIndex, const std::string& itemName, int itemIndex) = 0;

    virtual void HideUnusedItems();
    virtual void ProcessingSets(int specifiedIndex);
    virtual void HidePoorItems(const std::vector<std::vector<HiddenObjectBase*>*>& setsList);
    virtual int GetSpecifiedSetIndex() const { return -1; }
    virtual void AddToSearchList(const std::string& hoItemName, int taskTextIndex);
    virtual void OnAddToSearchList(const std::string& /*hoItemName*/, int /*taskTextIndex*/) {}
    virtual bool IsItemMovable(ISceneItem* item);
    virtual void AfterClickItem(bool isGoodClick);
    virtual void RandomClickChecker();
    virtual void RandomClickReset() { badClickIdx = 0; }
    virtual void SuccessClickChecker() {}
    virtual void SuccessClickReset() {}
    virtual std::vector<std::string> _GetRandomItems(const NoCaseKeySet& sourceItems, const NoCaseKeySet& foundItems,
                                                     int numberOfItems);
    virtual int _GetAmountOfItemsToFind();
    virtual void MarkItemAsFound(ISceneItem* item);
    virtual void StartItemFoundAnim(ISceneItem* item);
    virtual void MarkTaskCompleted(ISceneItem* item);
    virtual void SearchComplete();
    virtual void OnTaskCompleteAnimFinish(const std::shared_ptr<HOItemTask>& task);
    virtual void AllTasksMarked();
    virtual void AllObjectsFound();
    virtual void OnPreprocessSearchList();
    virtual void CreateHints(const std::vector<int>& itemsIdList);
    virtual std::vector<int> CreateItemsAvailableForHintList();
    virtual std::optional<int> GetItemForHint(std::vector<int>& list, const std::vector<int>& curIdsList);
    virtual std::optional<int> ModifyHintObject(std::optional<int> itemId);
    virtual void PlayItemFoundSound() {}
    virtual void PlayShowHintSound() {}
    virtual void OnHintPositioningMove() {}
    virtual void OnHintPositioningScale() {}

    /// The text of a task: `key`, or "key_index" when `index` is not 0.
    std::string GetLocalizedName(const std::string& key, int index) const;
    const std::shared_ptr<LocaleGroup>& LocaleItems() const { return localeItems; }
    PolygonsCache* PolygonsCache() const { return polygonsCache; }

    void _onInit() override;
    void _onDeactivate() override;
    void OnActivate() override;
    void OnClick(ISceneItem* item) override;
    bool OnClickItem(ISceneItem* item) override;
    void OnDragBegin(ISceneItem* item) override;
    void OnDragEnd(ISceneItem* item) override;

    int badClicksInPeriod = 4;
    float badClicksTime = 5;

private:
    using Objects = std::vector<HiddenObjectBase*>;

    void RegisterHiddenObjects();
    void LoadFoundItems();
    /// Brings the found items back to the stored ones after a rollback.
    void ReadBackFoundItems();
    void BuildSearchList();
    /// Stops the task marks of a visit that is over, so that they neither refill slots nor finish its search.
    void StopTaskMarks();
    void CompleteEmptySearch();

    void CalcCutPolygons();
    std::vector<Objects*> SetsList();
    bool ProcessSpecifiedSet(const std::vector<Objects*>& setsList, int specifiedIndex);
    void ChooseSetMembersAtRandom(std::vector<Objects*>& setsList);
    const CutObjPolygon* CutPolygonOf(const HiddenObjectBase& object) const;
    void DeactivateUncached();

    std::vector<int> ObjectsForHint(int numberOfHints);
    void _positioningSceneOnHint(const std::vector<int>& ids);
    void MoveCameraForHint(Vector3 target, float camRectHeight, const std::vector<int>& ids);
    void PositioningForHintEnd(bool forced, const std::vector<int>& ids);

    std::shared_ptr<LocaleGroup> localeItems;
    Ref<OrvelEngine::PolygonsCache> polygonsCache;

    std::vector<std::unique_ptr<HiddenObjectBase>> registry;
    std::unordered_map<std::string, HiddenObjectBase*> hiddenObjects;
    NoCaseOrderedMap<Objects> hoItems;
    NoCaseOrderedMap<Objects> hoSets;
    std::vector<std::string> includedItems;
    std::vector<std::string> excludedItems;
    int highIncludedItemsCount = 0;
    std::vector<std::string> itemsToFind;
    int nextItemToFindIndex = 0;
    NoCaseKeySet foundItemsRaw;
    /// Objects found while the scene is loaded.
    std::unordered_set<int> foundIds;
    std::vector<std::pair<int, std::shared_ptr<HOItemTask>>> curSearchList;
    bool activatedOnce = false;

    std::vector<double> badClicksList;
    int badClickIdx = 0;
    bool searchComplete = false;
    bool movingByHint = false;
    std::optional<MultipleEventsHandler> markEventsHandler;
    std::unordered_map<int, CutObjPolygon> _cutPolygons;
    int itemsToFindTotal = 0;
    int itemsFound = 0;
};
} // namespace OrvelEngine::HO
