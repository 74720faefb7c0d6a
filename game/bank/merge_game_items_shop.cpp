/*
 * Runs the merge item shop: its stock, its refresh times and the handing over of what is bought.
 * TryCreate fetches the script's settings, checks the stored stock against them, and then waits
 * for the player's level, regenerates the stock or lets the running timer go on. The timer and the
 * opening level both lead to Regenerate, which asks the script for offers, saves them, starts the
 * timer and tells the listeners.
 */
#include "game/bank/merge_game_items_shop.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/merge_game_settings.h"
#include "platform/json/json_mapper.h"
#include "platform/os/random.h"
#include "platform/types/type.h"

namespace Game::Bank::ProductGroups
{

using OrvelEngine::LuaScriptHelper;
using OrvelEngine::Windows::IWindowsManager;

namespace
{

const ConsoleLogger Logger("MergeGameItemsShopGroup");

/// The stored stock.
struct Model
{
    std::vector<MergeGameContent> Content;

    // Serves reading and writing alike, so changing this key, or those in
    // MergeGameContent::MapJson, would lose the stock already saved by players.
    void MapJson(JsonMapper& json) { json.Member("c", Content, JsonWrite::Always); }
};

} // namespace

MergeGameContent::MergeGameContent(std::string chain, int level, int price, CurrencyType currency, int quantity)
    : chain(std::move(chain)), level(level), price(price), currency(currency), quantity(quantity)
{
}

// Chain and level run together: chain fl at level 3 gives fl3, the key under which Purchase puts
// the item on the stack.
std::string MergeGameContent::ItemKey() const
{
    return chain + std::to_string(level);
}

void MergeGameContent::MapJson(JsonMapper& json)
{
    json.Member("t", chain, JsonWrite::Always)
        .Member("l", level, JsonWrite::Always)
        .Member("p", price, JsonWrite::Always)
        .Member("ct", currency, JsonWrite::Always)
        .Member("q", quantity, JsonWrite::Always);
}

void MergeGameContent::Describe(Platform::Type<MergeGameContent>& type)
{
    type.Base<MergeGames::Common::IBoardItem>()
        .Constructor<std::string, int, int, CurrencyType, int>()
        .Property("Price", &MergeGameContent::Price)
        .Property("Currency", &MergeGameContent::Currency)
        .Property("Quantity", &MergeGameContent::Quantity)
        .Property("ItemKey", &MergeGameContent::ItemKey)
        .Property("IsActive", &MergeGameContent::IsActive);
}

void MergeGameContentList::Add(std::shared_ptr<MergeGameContent> offer)
{
    // A null offer is dropped here, because KnownOffers reads every pointer in the list without a
    // check.
    if (offer)
    {
        offers.push_back(std::move(offer));
    }
}

void MergeGameContentList::Describe(Platform::Type<MergeGameContentList>& type)
{
    type.Method("Add", &MergeGameContentList::Add).Property("Count", &MergeGameContentList::Count);
}

void MergeGameItemsShopGroup::Describe(Platform::Type<MergeGameItemsShopGroup>& type)
{
    using Self = MergeGameItemsShopGroup;
    type.Property("ReloadPriceDiamonds", &Self::ReloadPriceDiamonds, &Self::SetReloadPriceDiamonds)
        .Property("ItemShopIsShownAfterLevel", &Self::ItemShopIsShownAfterLevel, &Self::SetItemShopIsShownAfterLevel)
        .Method("AddReloadTimerValue", &Self::AddReloadTimerValue)
        .Property("IsActive", &Self::IsActive);
}

MergeGameItemsShopGroup::MergeGameItemsShopGroup() = default;

// The handler calls into this object, so it must be removed before the shop goes. It is added only
// once the timer was found, hence the test.
MergeGameItemsShopGroup::~MergeGameItemsShopGroup()
{
    if (resetTimer)
    {
        if (auto* handlers = OrvelEngine::HandlersHolder::Instance())
        {
            handlers->RemoveHandler(TimerName, this);
        }
    }
}

bool MergeGameItemsShopGroup::TryCreate(LuaScriptHelper&, const std::string&, const Table&, ProductGroupType groupType)
{
    player = Container::Get<IPlayerGame>();
    if (!player)
    {
        return false;
    }
    // FetchSettings dereferences this, so it must exist before the script runs.
    dbAccess = std::make_shared<MergeGames::MergeGame::DbAccess>();

    std::vector<std::shared_ptr<MergeGameContent>> stored;
    const std::string text = DataAccess::Instance()->GlobalValueGetAs<std::string>(StockValueName);
    if (!text.empty())
    {
        if (Result<Model> model = FromJsonText<Model>(text))
        {
            for (MergeGameContent& offer : model->Content)
            {
                stored.push_back(std::make_shared<MergeGameContent>(std::move(offer)));
            }
        }
        else
        {
            // The shop always writes a valid record; another one is treated as an empty stock.
            Logger.ErrorFormat("TryCreate. Can't read the stock: {0}", model.Error());
        }
    }
    if (!RunScript({this, &MergeGameItemsShopGroup::FetchSettings}))
    {
        return false;
    }
    SetContents(KnownOffers(std::move(stored)));
    // A record that could not be read, or whose items the main game no longer has, would leave the shop empty until
    // the next refresh time.
    const bool stockLost = !text.empty() && contents.empty();

    auto* timers = Container::Get<OrvelEngine::ITimersScheduler>();
    resetTimer = timers ? timers->GetOrCreateTimer(TimerName, TimerName) : nullptr;
    if (!resetTimer)
    {
        return false;
    }
    // The level limit is set by the script, so this test must follow the script run. A closed shop
    // leaves its stock and timer to OnLevelChanged.
    if (!IsActive())
    {
        listensToLevel = true;
        player->OnLevelChanged.AddListener(this, &MergeGameItemsShopGroup::OnLevelChanged);
    }
    else if (resetTimer->GetAndResetHandlerCallsCount(TimerName) > 0 || !resetTimer->IsActive() || stockLost)
    {
        // Three cases need new stock now: a finish was counted before the handler below was added,
        // the timer is not running, or the stored stock came out empty.
        Regenerate();
    }
    else if (const std::optional<int> next = SecondsToNextRefresh();
             next && resetTimer->GetTimeRemains().TotalSeconds() > *next + 1)
    {
        // The clock was set back since the timer started: the refresh is due at the next time of the day, not as
        // much later as the clock went back.
        const OrvelEngine::TransactionScope transaction;
        // Stop comes first because TryStartTimer leaves an active timer alone. At 10:00 with a
        // refresh due at 12:00 the wait is 7200 seconds; a timer still showing 10800 is restarted
        // at 7200. The margin of 1 second spares a timer that is off only by rounding.
        resetTimer->Stop();
        TryStartTimer();
    }
    OrvelEngine::HandlersHolder::Instance()->AddHandler(TimerName,
                                                        Callback<void(int)>(this, [this](int) { Regenerate(); }));

    // A shop made again after a soft restart finds the names loaded.
    if (!LocaleManager::Instance()->IsGroupExists(ItemNamesGroup))
    {
        LocaleManager::Instance()->LoadStrings("Assets/GameData/merge_items/items", ItemNamesGroup);
    }
    locale = LocaleManager::Instance()->GetGroup(ItemNamesGroup, true);
    type = groupType;
    return true;
}

bool MergeGameItemsShopGroup::IsActive() const
{
    // With a limit of 5 the shop is closed at level 5 and opens at level 6.
    return player && player->Level() > itemShopIsShownAfterLevel;
}

// Every call gets a fresh Lua state, disposed right after the step, so the script's globals do not
// last from one run to the next. What must last is stored in this object, which the script
// receives at loading.
bool MergeGameItemsShopGroup::RunScript(const Callback<void(LuaScriptHelper&)>& step)
{
    LuaScriptHelper lua;
    if (!lua.LoadScript(Utils::PathCombine(Constants::MergeGameScriptsFolder(), ScriptName), this))
    {
        return false;
    }
    step(lua);
    lua.Dispose();
    return true;
}

void MergeGameItemsShopGroup::FetchSettings(LuaScriptHelper& lua)
{
    // AddReloadTimerValue only appends, so without clearing, a second fetch would list every time
    // twice.
    reloadTime.clear();
    lua.CallFunction("extern_FetchShopSettitngs");
    auto newSettings = std::make_shared<MergeGames::MergeGame::MergeGameSettings>(*dbAccess);
    lua.CallFunction("extern_FetchSettitngs", newSettings);
    settings = std::move(newSettings);
    itemsPropertiesStorage = std::make_shared<MergeGames::MergeGame::ItemsPropertiesStorage>(*settings);
    itemsPropertiesStorage->Deserialize();
}

bool MergeGameItemsShopGroup::GenNewItemsList()
{
    return RunScript({this, &MergeGameItemsShopGroup::GetShopItems});
}

void MergeGameItemsShopGroup::GetShopItems(LuaScriptHelper& lua)
{
    std::vector<std::string> taskKeys;
    for (const MergeGames::Common::MergeGameItem& task : dbAccess->ReadTasks())
    {
        taskKeys.push_back(task.Key);
    }
    auto list = std::make_shared<MergeGameContentList>();
    lua.CallFunction("extern_GetShopItems", player->Level(), taskKeys, list);
    std::vector<std::shared_ptr<MergeGameContent>> offers = KnownOffers(std::move(list->offers));
    Random::Shuffle(offers);
    SetContents(std::move(offers));

    std::vector<const MergeGames::Common::IBoardItem*> seen;
    for (const auto& offer : contents)
    {
        seen.push_back(offer.get());
    }
    itemsPropertiesStorage->SetItemsVisible(MergeGames::Common::ItemVisibility::Board, seen);
}

// Keeps an offer when its chain is known and its level lies from 1 to the chain's highest. With a
// highest level of 10, levels 1 and 10 stay, 0 and 11 are logged and dropped. Without settings
// every offer is dropped, so FetchSettings must have run.
std::vector<std::shared_ptr<MergeGameContent>> MergeGameItemsShopGroup::KnownOffers(
    std::vector<std::shared_ptr<MergeGameContent>> offers) const
{
    std::erase_if(offers, [this](const std::shared_ptr<MergeGameContent>& offer) {
        const bool known = settings && settings->ChainsInfo().ContainsKey(offer->Type());
        const auto* chain = known ? settings->ChainsInfo().TryGetInfo(offer->Type()) : nullptr;
        if (chain && offer->Level() >= 1 && offer->Level() <= chain->MaxLevel())
        {
            return false;
        }
        Logger.ErrorFormat("The main game has no item {0}; the offer is dropped", offer->ItemKey());
        return true;
    });
    return offers;
}

// Both lists share the same offer objects, so a quantity lowered by Purchase shows in Items() too.
// They must be replaced together.
void MergeGameItemsShopGroup::SetContents(std::vector<std::shared_ptr<MergeGameContent>> offers)
{
    contents = std::move(offers);
    items.assign(contents.begin(), contents.end());
}

void MergeGameItemsShopGroup::Serialize()
{
    Model model;
    for (const auto& offer : contents)
    {
        model.Content.push_back(*offer);
    }
    DataAccess::Instance()->GlobalValueSet(StockValueName, ToJsonText(model));
}

// Listeners are called last, when the new stock is already saved. If the script cannot be loaded,
// the old stock stays and they hear nothing.
void MergeGameItemsShopGroup::Regenerate()
{
    if (!GenNewItemsList())
    {
        return;
    }
    Serialize();
    TryStartTimer();
    OnTimerFinishEvent.Invoke();
}

void MergeGameItemsShopGroup::TryStartTimer()
{
    // A refresh ahead of time leaves the running countdown alone, so it does not shift the next
    // one.
    if (resetTimer->IsActive())
    {
        return;
    }
    if (const std::optional<int> next = SecondsToNextRefresh())
    {
        resetTimer->Start(*next);
        return;
    }
    Logger.Error("TryStartTimer. Incorrect timer logic");
}

// Takes the first time still ahead, which is the nearest only if the list is ascending. With 43200
// and 86400 at 13:00 on an ordinary day, noon gives -3600 and is passed over, midnight gives
// 39600. Exactly 0 is passed over too, so a timer ending on its time is set for the next one.
std::optional<int> MergeGameItemsShopGroup::SecondsToNextRefresh() const
{
    // Counted in UTC, because a local day has 23 or 25 hours when the clocks change.
    const DateTime today = OrvelEngine::OrvelTime::Now().Date();
    const std::int64_t now = OrvelEngine::OrvelTime::UtcNow().ToUnixSeconds();
    for (const int time : reloadTime)
    {
        if (const std::int64_t seconds = today.AddSeconds(time).ToUniversalTime().ToUnixSeconds() - now; seconds > 0)
        {
            return static_cast<int>(seconds);
        }
    }
    return std::nullopt;
}

void MergeGameItemsShopGroup::OnLevelChanged(int)
{
    if (!IsActive())
    {
        return;
    }
    listensToLevel = false;
    player->OnLevelChanged.RemoveListener(this, &MergeGameItemsShopGroup::OnLevelChanged);
    Regenerate();
}

void MergeGameItemsShopGroup::Purchase(MergeGameContent& offer)
{
    dbAccess->AddItemsToStack({offer.ItemKey()});
    // The lowered quantity is saved at once, so a restart does not bring back a sold item. An
    // offer that reaches 0 stays listed as inactive until the stock is regenerated.
    offer.SetQuantity(offer.Quantity() - 1);
    Serialize();

    const bool known = settings && settings->ChainsInfo().ContainsKey(offer.Type());
    const auto* chain = known ? settings->ChainsInfo().TryGetInfo(offer.Type()) : nullptr;
    // A non-null windows also means that chain can be used below. The item is already on the stack
    // by now, so a skipped window costs only the announcement.
    auto* windows = chain ? Container::Get<IWindowsManager>() : nullptr;
    // The task window belongs to the merge events, which a build may lack.
    const char* window = "WinEventMergeTaskCompleted";
    if (windows && OrvelEngine::ResourceSystem::AssetBundlesManager::Instance().TryGetWinTemplatePathByName(window))
    {
        const std::string name = locale ? locale->GetString(chain->GetItemLocaleKey(offer.Level())) : std::string();
        windows->OpenWindow(window, {chain->GetLargeImageResourceKey(offer.Level()), name});
    }
}

void MergeGameItemsShopGroup::ShowItemInfo(const MergeGameContent& offer)
{
    if (auto* windows = Container::Get<IWindowsManager>())
    {
        // The window gets the offer's address, so the offer has to stay alive for as long as the
        // window reads it.
        windows->OpenWindow("WinItemInformation", {locale, &offer, settings, itemsPropertiesStorage});
    }
}

std::shared_ptr<MergeGames::Common::ItemsPropertiesStorageAbstract> MergeGameItemsShopGroup::ItemsPropertiesStorage()
    const
{
    return itemsPropertiesStorage;
}

} // namespace Game::Bank::ProductGroups
