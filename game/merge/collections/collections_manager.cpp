/*
 * Builds the collections from a Lua script, keeps lookup maps of them and their cards by name, and
 * pays a reward for each completed one. A completion puts the collection's name into a stored
 * queue. `GetComplededCollectionsReward` empties that queue, either silently or with one window
 * after another, and both ways end in `PayReward`, which is the one place that removes names and
 * grants rewards. The maps hold plain pointers into `ownedCollections`, so a collection must stay
 * there as long as the manager lives.
 */
#include "game/merge/collections/collections_manager.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <stdexcept>
#include <utility>

namespace Game::Collections
{

namespace
{

const ConsoleLogger Logger("CollectionsManager");

constexpr const char* CaptionsGroup = "@collections_loc_temp";
constexpr const char* CompletedWindow = "WinCollectionCompleted";

// A missing name is logged as an error and gives null, so callers have to test the result.
template <class T>
T* FindOrLog(const OrderedMap<std::string, T*>& map, const std::string& name, std::string_view kind)
{
    const auto found = map.find(name);
    if (found == map.end())
    {
        Logger.ErrorFormat("There is no {0} with name '{1}'!", kind, name);
        return nullptr;
    }
    return found->second;
}

} // namespace

void ICollectionsManager::Describe(Type<ICollectionsManager>& type)
{
    using Self = ICollectionsManager;
    type.Property("Collections", &Self::Collections)
        .Property("CollectionItems", &Self::CollectionItems)
        .Property("OnCollectionCompleted", &Self::OnCollectionCompleted)
        .Method("GetCollection", &Self::GetCollection)
        .Method("GetItem", &Self::GetItem)
        .Method("GetUnlockedItems", &Self::GetUnlockedItems)
        .Method("CollectionsComparer", &Self::CollectionsComparer)
        .Method("GetComplededCollectionsReward", &Self::GetComplededCollectionsReward);
}

void CollectionsManager::Describe(Type<CollectionsManager>& type)
{
    type.Base<ICollectionsManager>().Constructor<>();
}

CollectionsManager::CollectionsManager() : currencyHelper(Container::Get<Helpers::ICurrencyHelper>())
{
    LocaleManager& locale = *LocaleManager::Instance();
    // The captions are needed only while the collections are built, because each collection and
    // card keeps its caption as a string of its own. The group is therefore deleted below, but
    // only when this call loaded it.
    const bool hasCaptions = locale.LoadStrings("Assets/GameData/Collections/strings", CaptionsGroup);
    locale.LoadStrings("Assets/GameData/Collections/strings_common", CommonLocaleGroup);
    LoadCollections(*locale.GetGroup(CaptionsGroup, true));
    if (hasCaptions)
    {
        locale.DeleteGroup(CaptionsGroup);
    }

    LoadQueue();
    // Listening starts last, when the collections that `OnLevelChanged` walks through are all in
    // place.
    Container::Get<IPlayerGame>()->OnLevelChanged.AddListener(this, &CollectionsManager::OnLevelChanged);
}

CollectionsManager::~CollectionsManager()
{
    // The locale manager may be gone before this object, so the instance is tested first.
    if (LocaleManager* locale = LocaleManager::Instance(); locale && locale->IsGroupExists(CommonLocaleGroup))
    {
        locale->DeleteGroup(CommonLocaleGroup);
    }
}

void CollectionsManager::LoadCollections(const LocaleGroup& strings)
{
    LuaScriptHelper script(Utils::PathCombine(AppPaths::LuaScripts(), ConfigPath), nullptr);
    // Collections that the player's level already allows unlock themselves while they are built.
    // The scope puts the whole load into one transaction.
    const TransactionScope transaction;
    // The script is asked for numbers 1, 2, 3 and so on until one gives no table. Numbers must
    // have no gap: if 3 gives nothing, 4 is not asked for. A table that makes `AddCollection`
    // throw is logged and skipped, and the loop goes on with the next number.
    for (int number = 1;; ++number)
    {
        const auto table = script.CallFunction<std::shared_ptr<LuaTable>>("extern_GetCollection", number);
        if (!table || !*table)
        {
            return;
        }
        try
        {
            AddCollection(**table, strings);
        }
        catch (const std::exception& error)
        {
            Logger.ErrorFormat("Couldn't create collection '{0}'! {1}", (*table)->Get("Name").ToString(), error.what());
        }
    }
}

void CollectionsManager::AddCollection(const Table& table, const LocaleGroup& strings)
{
    auto collection = std::make_unique<Collection>(table, strings);
    // The name is claimed before anything else is registered. When it is taken, the throw destroys
    // the new collection and the earlier one stays as it was.
    if (!collections.emplace(collection->Name(), collection.get()).second)
    {
        throw std::invalid_argument("The name is taken.");
    }
    for (auto item = collection->Items().rbegin(); item != collection->Items().rend(); ++item)
    {
        collectionItems.emplace((*item)->Name(), *item);
    }
    // Ownership moves last; the map entries stay valid because moving the `unique_ptr` leaves the
    // collection at its address.
    collection->OnCompleted.AddListener(this, &CollectionsManager::OnCompleted);
    ownedCollections.push_back(std::move(collection));
}

void CollectionsManager::LoadQueue()
{
    // With nothing stored the default "[]" gives an empty queue. Unreadable text also leaves the
    // queue empty, and the stored value stays until the next `SaveQueue`.
    const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>(CollectionsDataValueName, "[]");
    if (const auto stored = FromJsonText<std::vector<std::string>>(text))
    {
        unrewarded = *stored;
    }
    else
    {
        Logger.ErrorFormat("Couldn't read '{0}'! {1}", CollectionsDataValueName, stored.Error());
    }
}

void CollectionsManager::SaveQueue() const
{
    DataAccess::Instance()->GlobalValueSet(CollectionsDataValueName, ToJsonText(unrewarded));
}

ICollection* CollectionsManager::GetCollection(const std::string& name) const
{
    return FindOrLog(collections, name, "collection");
}

ICollectionItem* CollectionsManager::GetItem(const std::string& name) const
{
    return FindOrLog(collectionItems, name, "item");
}

// Collects cards of unlocked collections that are not restricted, whether the player has found
// them or not. Each requested number of stars gets a list, even an empty one. With `lists` = {3:
// [a]} and `stars` = {3, 4}, the result keeps [a] under 3 and adds the cards found for 4.
ICollectionsManager::CardsByStars CollectionsManager::GetUnlockedItems(std::optional<CardsByStars> lists,
                                                                       const std::vector<int>& stars) const
{
    CardsByStars wanted;
    for (const int count : stars)
    {
        wanted.try_emplace(count);
    }
    for (const auto& collection : ownedCollections)
    {
        for (ICollectionItem* item : collection->Items())
        {
            if (collection->Unlocked() && !item->Restricted() && wanted.contains(item->Stars()))
            {
                wanted[item->Stars()].push_back(item);
            }
        }
    }

    // Merging leaves alone the lists that the caller has already.
    CardsByStars result = std::move(lists).value_or(CardsByStars());
    result.merge(wanted);
    return result;
}

// Unlocked collections come before locked ones, since false sorts before true, and among
// themselves the earlier unlocked comes first. Times 100 and 200 compare as -1; a locked
// collection against either gives 1.
int CollectionsManager::CollectionsComparer(const ICollection& first, const ICollection& second) const
{
    const auto rank = [](const ICollection& collection) {
        return std::pair(!collection.Unlocked(), collection.UnlockTime());
    };
    return rank(first) < rank(second) ? -1 : rank(second) < rank(first) ? 1 : 0;
}

void CollectionsManager::OnLevelChanged(int level)
{
    const TransactionScope transaction;
    for (const auto& collection : ownedCollections)
    {
        // The test is "at most", so a jump from level 3 to 6 also unlocks what was due at 4 and 5.
        // Those already unlocked are skipped and keep their time.
        if (!collection->Unlocked() && collection->UnlockLevel() <= level)
        {
            collection->Unlock();
        }
    }
}

void CollectionsManager::OnCompleted(ICollection* collection)
{
    // The name is queued and stored before the event goes out, so a listener that asks for the
    // rewards at once finds it there.
    unrewarded.push_back(collection->Name());
    SaveQueue();
    OnCollectionCompleted.Invoke(collection);
}

void CollectionsManager::GetComplededCollectionsReward(bool silent, Callback<void()> onFinish)
{
    if (silent)
    {
        // The loop ends because `PayReward` removes the name in every case, even when it pays
        // nothing. If a window is open for one of these names, closing it later finds the name
        // gone and does not pay twice.
        while (!unrewarded.empty())
        {
            PayReward(unrewarded.back());
        }
        onFinish();
        return;
    }

    // While a window is open, the sequence already running reaches this callback at its end, so a
    // second one must not be started.
    waiting.push_back(std::move(onFinish));
    if (!rewardWindow)
    {
        ShowNextReward();
    }
}

// Opens a window for the oldest name and returns; closing it pays and comes back here. A name that
// is unknown, not complete or whose window did not open goes to `PayReward` at once, and the loop
// takes the next.
void CollectionsManager::ShowNextReward()
{
    while (!unrewarded.empty())
    {
        const std::string name = unrewarded.front();
        if (const auto found = collections.find(name); found != collections.end() && found->second->Completed())
        {
            rewardWindow = Container::Get<IWindowsManager>()->OpenWindow(CompletedWindow, {found->second});
        }
        if (rewardWindow)
        {
            rewardWindow->onClosed = {this, [this, name] {
                                          PayReward(name);
                                          // Cleared before the next round, which would otherwise
                                          // take the closed window for one that it has just
                                          // opened.
                                          rewardWindow = nullptr;
                                          ShowNextReward();
                                      }};
            return;
        }
        PayReward(name);
    }

    // The list is detached first, so a callback may ask for rewards again and add to `waiting`
    // without disturbing this loop.
    for (const auto& onFinish : std::exchange(waiting, {}))
    {
        onFinish();
    }
}

// The name is taken by value because callers pass an element of `unrewarded`, which the erase
// below removes. All equal entries go together: paying A from [A, B, A] leaves [B] and grants one
// reward.
void CollectionsManager::PayReward(std::string name)
{
    if (std::erase(unrewarded, name) == 0)
    {
        return;
    }
    const TransactionScope transaction;
    // The shortened queue is saved in the same transaction as the reward. It is saved for an
    // unknown name too, so that name does not return at the next start.
    SaveQueue();
    const ICollection* collection = GetCollection(name);
    if (!collection)
    {
        return;
    }
    // Only a save that was damaged queues a collection whose cards are not all found: paid now, its reward would be
    // paid a second time when the collection is completed.
    if (!collection->Completed())
    {
        Logger.ErrorFormat("Collection '{0}' is not complete: its queued reward is dropped", name);
        return;
    }
    currencyHelper->Reward(*collection->Reward());
}

} // namespace Game::Collections
