/*
 * Builds card collections from tables and keeps their saved progress. A collection creates its
 * items, and each item restores its own number of copies from its own row, while the collection's
 * row holds just the unlock time. How many items are opened is not saved: it is counted while the
 * items are created and then raised by the callback that an item makes on its first copy. That
 * callback is also what leads to the completion event, so a new card travels from the item's Add()
 * to the collection's OnItemOpened().
 */
#include "game/merge/collections/collection.h"

#include "engine/core/container.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/transaction_scope.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/collections/collection_constants.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <limits>
#include <set>
#include <stdexcept>

namespace Game::Collections
{

namespace
{

using OrvelEngine::Analytics::AnalyticsEvent;

const ConsoleLogger ItemLogger("CollectionItem");

constexpr int ItemsPerCollection = CollectionConstants::ItemsPerCollection;

// Without an analytics manager in the container the event is dropped, and the caller carries on.
void Send(const OrvelEngine::Analytics::BaseAnalyticsEvent& event)
{
    if (auto* analytics = Container::TryGet<Analytics::IGameAnalyticsManager>())
    {
        analytics->Send(event);
    }
}

/// A saved text that cannot be read counts as absent.
template <class Model>
void Restore(Model& model, CollectionsDbAccess::Row& row, const ILogger& logger)
{
    // A failure is only logged, so one unreadable row does not stop the item or collection from
    // being built.
    if (const auto filled = FillFromJsonText(row.Load(), model); !filled)
    {
        logger.ErrorFormat("Couldn't read the saved state of '{0}'! {1}", model.Name(), filled.Error());
    }
}

// Throws instead of returning null, so callers may dereference the result at once. The optional
// 'Restricted' list is read without it for that reason.
std::shared_ptr<Table> RequiredTable(const Table& table, std::string_view key)
{
    auto nested = table.Get(key).GetOr<std::shared_ptr<Table>>(nullptr);
    if (!nested)
    {
        throw std::invalid_argument(Format("There is no table '{0}'!", key));
    }
    return nested;
}

/// The numbers of the restricted cards.
std::set<int> ReadRestricted(const Table& table, const ILogger& logger)
{
    std::set<int> numbers;
    const auto list = table.Get("Restricted").GetOr<std::shared_ptr<Table>>(nullptr);
    // Indices start at 1 and the first empty one ends the list, so entries after a gap are not
    // read. A missing list gives an empty set.
    for (int index = 1; list && !list->Get(index).IsNull(); ++index)
    {
        // An entry that gives no number falls back to 0, which the range check rejects.
        const int number = list->Get(index).GetOr(0);
        if (number < 1 || number > ItemsPerCollection)
        {
            logger.Error("Invalid value in 'Restricted' table!");
            continue;
        }
        numbers.insert(number);
    }
    return numbers;
}

} // namespace

void ICollectionItem::Describe(Type<ICollectionItem>& type)
{
    using Self = ICollectionItem;
    type.Property("Name", &Self::Name)
        .Property("Caption", &Self::Caption)
        .Property("Stars", &Self::Stars)
        .Property("Opened", &Self::Opened)
        .Property("DupsQuantity", &Self::DupsQuantity)
        .Property("Restricted", &Self::Restricted)
        .Property("ImageResKey", &Self::ImageResKey)
        .Property("IconResKey", &Self::IconResKey)
        .Property("Collection", &Self::Collection)
        .Method("Add", &Self::Add)
        .Method("SpendDups", &Self::SpendDups);
}

void CollectionItem::Describe(Type<CollectionItem>& type)
{
    type.Base<ICollectionItem>();
}

CollectionItem::CollectionItem(std::string itemName, int stars, bool restricted, ICollection& collection,
                               const LocaleGroup& strings, Callback<void()> onOpened)
    : name(std::move(itemName)), caption(strings.GetString(name)), stars(stars), restricted(restricted),
      collection(collection), onOpened(std::move(onOpened)), row(CollectionsDbAccess::Row::OfItem(name))
{
    Restore(*this, row, ItemLogger);
    // A negative saved count is read as no copies at all.
    quantity = std::max(quantity, 0);
}

void CollectionItem::MapJson(JsonMapper& json)
{
    // Saved rows are read back by this same key, so renaming it would lose the players' counts.
    json.Member("_quantity", quantity, JsonWrite::Always);
}

std::string CollectionItem::ImageResKey() const
{
    // Item "sea_3" of collection "sea" gives "sea:sea_3".
    return collection.Name() + ":" + name;
}

std::string CollectionItem::IconResKey() const
{
    return collection.Name() + CollectionConstants::IconsResGroupPostfix + ":" + name;
}

void CollectionItem::Add(const std::string& source)
{
    // The scope stays open to the end of the method, so the stars, the saved count and whatever
    // the completion callback does all happen inside it.
    const TransactionScope transaction;
    // A damaged save may hold the most copies that the count can: a further one is found but not counted.
    if (quantity < std::numeric_limits<int>::max())
    {
        ++quantity;
    }
    // SpendDups() leaves at least one copy, so the count does not fall back to 0 and the stars are
    // paid once per card.
    const bool firstCopy = quantity == 1;
    if (firstCopy)
    {
        Container::Get<IPlayerGame>()->ModifyCurrency(CurrencyType::Stars, stars);
    }
    row.Save(ToJsonText(*this));
    // The item's name is cut down to its number: for "sea_3" in "sea", four characters go and "3"
    // is left. This relies on names being the collection's name, one separator and the number, as
    // CreateItems() builds them.
    Send(AnalyticsEvent("collection_card_found")
             .AddAttribute("collection_name", collection.Name())
             .AddAttribute("collection_item_name", name.substr(collection.Name().size() + 1))
             .AddAttribute("collection_item_source", source));
    if (firstCopy)
    {
        // Comes after the save, so listeners to the completion run when the new count is already
        // written.
        onOpened();
    }
}

bool CollectionItem::SpendDups(int count)
{
    if (!collection.Unlocked())
    {
        ItemLogger.Error("Item '" + name + "' is locked!");
    }
    // The last copy can't be spent, as it is what keeps the card opened: with 3 copies, 2 may go
    // and a request for 3 is refused.
    if (count < 0 || count >= quantity)
    {
        ItemLogger.ErrorFormat("'{0}': Unable to spend dups ({1}>{2})! ", name, count, DupsQuantity());
        return false;
    }
    quantity -= count;
    row.Save(ToJsonText(*this));
    return true;
}

void ICollection::Describe(Type<ICollection>& type)
{
    using Self = ICollection;
    type.Property("Name", &Self::Name)
        .Property("Caption", &Self::Caption)
        .Property("UnlockLevel", &Self::UnlockLevel)
        .Property("Unlocked", &Self::Unlocked)
        .Property("UnlockTime", &Self::UnlockTime)
        .Property("Completed", &Self::Completed)
        .Property("Progress", &Self::Progress)
        .Property("Reward", &Self::Reward)
        .Property("Items", &Self::Items)
        .Property("ImageResKey", &Self::ImageResKey)
        .Property("OnCompleted", &Self::OnCompleted)
        .Method("Unlock", &Self::Unlock);
}

void Collection::Describe(Type<Collection>& type)
{
    type.Base<ICollection>();
}

Collection::Collection(const Table& table, const LocaleGroup& strings)
    : name(table.Get("Name").Get<std::string>()), logger("Collection: Collection '" + name + "'"),
      caption(strings.GetString(name + CollectionConstants::CaptionLocKeyPostfix)),
      unlockLevel(table.Get("UnlockLevel").Get<int>()),
      reward(std::make_shared<Types::Reward>(*RequiredTable(table, "Reward"), "collection")),
      row(CollectionsDbAccess::Row::OfCollection(name))
{
    CreateItems(table, strings);
    // Has to precede the level check below, or a collection unlocked in an earlier run would be
    // unlocked again with a new time and a second analytics event.
    Restore(*this, row, logger);
    unlockTime = std::max<std::int64_t>(unlockTime, 0);
    // A player already at the level gets the collection while it is being built: with an unlock
    // level of 5, a player at level 7 passes.
    if (!Unlocked() && Container::Get<IPlayerGame>()->Level() >= unlockLevel)
    {
        Unlock();
    }
}

void Collection::CreateItems(const Table& table, const LocaleGroup& strings)
{
    const std::set<int> restricted = ReadRestricted(table, logger);
    const auto stars = RequiredTable(table, "Stars");
    for (int number = 1; number <= ItemsPerCollection; ++number)
    {
        const std::string itemName = Format("{0}_{1}", name, number);
        // The error is thrown again with the item's name in front, so that a bad star value can be
        // traced to its card.
        try
        {
            // The collection is still under construction here, so the item's constructor must not
            // call into it; it only takes the reference and the callback.
            ownedItems.push_back(std::make_unique<CollectionItem>(itemName, stars->Get(number).Get<int>(),
                                                                  restricted.contains(number), *this, strings,
                                                                  Callback<void()>(this, &Collection::OnItemOpened)));
        }
        catch (const std::exception& error)
        {
            throw std::invalid_argument("Couldn't create item '" + itemName + "'! " + error.what());
        }
        // `ownedItems` owns the objects and `items` holds plain pointers to them, which stay valid
        // when the vector grows because each item has its own allocation.
        items.push_back(ownedItems.back().get());
        // Restoring an item does not fire its callback, so cards opened in earlier runs are
        // counted here.
        openedCount += items.back()->Opened() ? 1 : 0;
    }
}

void Collection::MapJson(JsonMapper& json)
{
    json.OmitDefaults().Member("UnlockTime", unlockTime);
}

bool Collection::Completed() const
{
    return openedCount == ItemsPerCollection;
}

std::pair<int, int> Collection::Progress() const
{
    return {openedCount, ItemsPerCollection};
}

std::string Collection::ImageResKey() const
{
    return name + ":" + name + CollectionConstants::MainImageResPostfix;
}

void Collection::Unlock()
{
    // A second call is refused, which keeps the first unlock time.
    if (Unlocked())
    {
        logger.Error("Collection already unlocked!");
        return;
    }
    unlockTime = OrvelTime::UtcNow().Ticks();
    row.Save(ToJsonText(*this));
    Send(AnalyticsEvent("collection_unlocked").AddAttribute("collection_name", name));
}

void Collection::OnItemOpened()
{
    // Completed() tests for equality, so counting past the total would turn a complete collection
    // back into an incomplete one.
    if (Completed())
    {
        logger.Error("OnItemOpened(): Something gone wrong!");
        return;
    }
    if (++openedCount == ItemsPerCollection)
    {
        // Listeners run before the analytics event goes out. The reward is not granted in this
        // method, which only reports it.
        OnCompleted.Invoke(this);
        Send(AnalyticsEvent("collection_completed")
                 .AddAttribute("collection_name", name)
                 .AddAttribute("reward", reward->GetJsonForAnalytics()));
    }
}

} // namespace Game::Collections
