#include "game/economy/loot_box_manager.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/economy/bank_manager.h"
#include "game/economy/collection_interfaces.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Game::Types::LootBoxes
{

namespace
{

using Completions = std::vector<Callback<void(bool)>>;

const ConsoleLogger Logger("LootBoxManager");

constexpr std::string_view StoredQueueName = "lootboxes_data";
constexpr std::string_view LootTablesScript = "lb_empty";
constexpr const char* CloseupHandlerId = "full_screen";

/// The script of a card chest; none for the other types, whose boxes are loot tables.
std::optional<std::string_view> CardScriptOf(LootBoxType type)
{
    switch (type)
    {
    case LootBoxType::Cards1:
        return "lb_1";
    case LootBoxType::Cards2:
        return "lb_2";
    case LootBoxType::Cards4:
        return "lb_4";
    case LootBoxType::Cards6:
        return "lb_6";
    default:
        return std::nullopt;
    }
}

/// The box that `function` of a loot script describes. The table lives as long as `script`'s state.
template <class... Args>
std::shared_ptr<LuaTable> Roll(LuaScriptHelper& script, const std::string& function, const Args&... args)
{
    auto table = script.CallFunction<std::shared_ptr<LuaTable>>(function, args...).value_or(nullptr);
    if (!table)
    {
        throw std::runtime_error("Something wrong with function '" + function + "'!");
    }
    return table;
}

/// Builds a box from the table that `describe` rolls.
std::shared_ptr<LootBox> CreateFromScript(const std::string& name, const std::string& source, auto describe)
{
    try
    {
        return std::make_shared<LootBox>(*describe(), source);
    }
    catch (const std::exception& error)
    {
        Logger.ErrorFormat("Couldn't create lootbox '{0}', source: {1}! {2}", name, source, error.what());
        return nullptr;
    }
}

ILootBoxOpeningScene* OpeningScene()
{
    return dynamic_cast<ILootBoxOpeningScene*>(Container::Get<IScenesManager>()->CurSceneObject());
}

void Report(const Completions& completions, bool openedAll)
{
    for (const auto& completion : completions)
    {
        completion(openedAll);
    }
}

Routine<> ReportFailureNextFrame(Completions completions)
{
    co_await NextFrame();
    Report(completions, false);
}

} // namespace

void ILootBoxManager::Describe(Type<ILootBoxManager>& type)
{
    using Self = ILootBoxManager;
    using Box = std::shared_ptr<ILootBox>;
    using Text = const std::string&;
    // A text would also pass for an enumerator, so the loot table's overload comes first.
    type.Method("CreateLootBox", static_cast<Box (Self::*)(Text, Text)>(&Self::CreateLootBox))
        .Method("CreateLootBox", static_cast<Box (Self::*)(LootBoxType, Text)>(&Self::CreateLootBox))
        .Method("AddLootBox", static_cast<bool (Self::*)(LootBoxType, Text)>(&Self::AddLootBox))
        .Method("AddLootBox", static_cast<bool (Self::*)(Box)>(&Self::AddLootBox))
        .Method("OpenLootBox", &Self::OpenLootBox)
        .Method("OpenLootBoxes", &Self::OpenLootBoxes)
        .Method("ReceiveContent", &Self::ReceiveContent);
}

void LootBoxManager::Describe(Type<LootBoxManager>& type)
{
    type.Base<ILootBoxManager>().Constructor<>().Property("Queued", &LootBoxManager::Queued);
}

LootBoxManager::LootBoxManager() : lootboxes(ReadStored())
{
    // A script call that fails inside an action undoes the boxes that it added or granted in the database alone; the
    // queue kept here would store them again at its next change, and a box would be paid twice.
    DataRequesterLocal::ReadBackOnRollback(this, &LootBoxManager::ReadBack);
}

LootBoxManager::~LootBoxManager() = default;

std::deque<std::shared_ptr<ILootBox>> LootBoxManager::ReadStored()
{
    std::deque<std::shared_ptr<ILootBox>> queue;
    const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>(StoredQueueName, "[]");
    const auto stored = FromJsonText<std::vector<Json>>(text);
    if (!stored)
    {
        Logger.ErrorFormat("Couldn't read '{0}'! {1}", StoredQueueName, stored.Error());
        return queue;
    }
    // Box by box: one that cannot be read must not cost the others, which the next store would drop with it.
    for (const Json& element : *stored)
    {
        if (const auto box = FromJson<std::shared_ptr<ILootBox>>(element); !box)
        {
            Logger.ErrorFormat("Couldn't read '{0}'! {1}", StoredQueueName, box.Error());
        }
        else if (*box)
        {
            queue.push_back(*box);
        }
    }
    return queue;
}

void LootBoxManager::ReadBack()
{
    // A box that is still stored keeps its object, which an opening may be showing and grants by identity.
    std::deque<std::shared_ptr<ILootBox>> stored = ReadStored();
    for (std::shared_ptr<ILootBox>& box : stored)
    {
        const std::string text = ToJsonText(box);
        const auto same = std::ranges::find_if(
            lootboxes, [&](const std::shared_ptr<ILootBox>& kept) { return kept && ToJsonText(kept) == text; });
        if (same != lootboxes.end())
        {
            box = std::exchange(*same, nullptr);
        }
    }
    lootboxes = std::move(stored);
}

void LootBoxManager::Store() const
{
    DataAccess::Instance()->GlobalValueSet(StoredQueueName, ToJsonText(lootboxes));
}

LuaScriptHelper& LootBoxManager::Script(std::string_view name)
{
    auto kept = scripts.find(name);
    if (kept == scripts.end())
    {
        kept = scripts.emplace(std::string(name), std::make_unique<LuaScriptHelper>()).first;
    }
    LuaScriptHelper& script = *kept->second;
    // A script that failed to load is tried again at its next roll; its calls meanwhile find nothing to call.
    if (!script.LuaObject())
    {
        script.LoadScript(Utils::PathCombine(AppPaths::LuaScripts(), "lootboxes", std::string(name) + ".lua"), nullptr);
    }
    return script;
}

std::shared_ptr<ILootBox> LootBoxManager::CreateLootBox(LootBoxType type, const std::string& source)
{
    return CreateFromScript(EnumName(type), source, [this, type] {
        const auto cards = CardScriptOf(type);
        if (!cards)
        {
            // A reward chest named by its type, as a pack may name it, is the loot table of that type.
            return Roll(Script(LootTablesScript), "extern_GetLootboxOfType", type);
        }
        auto table = Roll(Script(*cards), "extern_GetLootbox");
        table->Set("Type", type);
        return table;
    });
}

std::shared_ptr<ILootBox> LootBoxManager::CreateLootBox(const std::string& lootTable, const std::string& source)
{
    return CreateFromScript(lootTable, source,
                            [&] { return Roll(Script(LootTablesScript), "extern_GetLootbox", lootTable); });
}

bool LootBoxManager::AddLootBox(LootBoxType type, const std::string& source)
{
    return AddLootBox(CreateLootBox(type, source));
}

bool LootBoxManager::AddLootBox(std::shared_ptr<ILootBox> lootBox)
{
    if (!lootBox || !lootBox->IsValid())
    {
        return false;
    }
    lootboxes.push_back(lootBox);
    Store();
    lootBox->SendAnalyticsEvent("lootbox_added");
    return true;
}

void LootBoxManager::ReceiveContent(std::shared_ptr<ILootBox> lootBox)
{
    if (!lootBox)
    {
        return;
    }
    if (lootBox == shownBox)
    {
        shownBox = nullptr;
    }
    if (const auto queued = std::ranges::find(lootboxes, lootBox); queued != lootboxes.end())
    {
        lootboxes.erase(queued);
    }

    const TransactionScope transaction;
    lootBox->ReceiveContent(std::nullopt);
    Store();
}

void LootBoxManager::OpenLootBox(std::shared_ptr<ILootBox> lootBox, Callback<void()> onComplete)
{
    AddLootBox(std::move(lootBox));
    OpenLootBoxes([onComplete](bool) { onComplete(); });
}

void LootBoxManager::OpenLootBoxes(Callback<void(bool)> onComplete)
{
    if (!waiting.empty() && (closeupLoading || OpeningScene()))
    {
        waiting.push_back(std::move(onComplete));
        return;
    }
    if (!waiting.empty())
    {
        // A change of chapter takes the close-up away without asking.
        OnCloseupClosing(true);
    }

    auto* scenes = lootboxes.empty() ? nullptr : Container::Get<IScenesManager>();
    // Not over a screen that a switch is taking away: the boxes wait in the queue for the next screen to open them.
    if (!scenes || scenes->IsCloseup() || scenes->IsLoading() || scenes->IsSwitching())
    {
        onComplete(false);
        return;
    }
    waiting.push_back(std::move(onComplete));
    closeupLoading = true;
    scenes->OpenCloseup(ILootBoxOpeningScene::SceneName, CloseupHandlerId, {this, &LootBoxManager::OnCloseupOpened},
                        {this, &LootBoxManager::OnCloseupClosing});
}

void LootBoxManager::OnCloseupOpened(bool success)
{
    closeupLoading = false;
    if (!success)
    {
        Report(EndOpening(), false);
    }
    else if (OpeningScene())
    {
        ShowNextBox();
    }
    else
    {
        Logger.ErrorFormat("The scene '{0}' can't open loot boxes!", ILootBoxOpeningScene::SceneName);
        Container::Get<IScenesManager>()->CloseCloseup();
    }
}

void LootBoxManager::ShowNextBox()
{
    if (!lootboxes.empty())
    {
        shownBox = lootboxes.front();
        OpeningScene()->StartAnimation(shownBox, {this, [this](bool) { ReceiveContent(shownBox); }},
                                       {this, &LootBoxManager::OnClaim});
        return;
    }

    // A completed collection may pay in boxes, which start an opening of their own.
    const Callback<void()> finish = [completions = EndOpening(), backToBank = OpeningScene()->FlagOpenBank()] {
        Report(completions, true);
        if (auto* bank = backToBank ? Container::TryGet<Bank::IBankManager>() : nullptr)
        {
            bank->OpenShop(Bank::ProductGroups::ProductGroupType::LootBoxes);
        }
    };
    Container::Get<IScenesManager>()->CloseCloseup();
    if (auto* collections = Container::TryGet<Collections::ICollectionsManager>())
    {
        collections->GetComplededCollectionsReward(false, finish);
    }
    else
    {
        finish();
    }
}

void LootBoxManager::OnClaim()
{
    if (!waiting.empty())
    {
        ReceiveContent(shownBox);
        ShowNextBox();
    }
}

bool LootBoxManager::OnCloseupClosing(bool)
{
    ReceiveContent(shownBox);
    if (!waiting.empty())
    {
        // The callers go on once the close-up is out of their way.
        StartRoutine(this, ReportFailureNextFrame(EndOpening()));
    }
    return true;
}

Completions LootBoxManager::EndOpening()
{
    return std::exchange(waiting, {});
}

} // namespace Game::Types::LootBoxes
