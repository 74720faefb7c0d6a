#include "game/screens/areas/area_manager.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/resources/composite_key.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Game::MergeGames::MergeGame
{

namespace
{

const ConsoleLogger Logger("AreaManager");

constexpr const char* BackgroundsGroup = "areas";
constexpr const char* BlurGroup = "areas_blur";

auto& Sprites()
{
    return *ResourceSystem::ResManagerProvider::Get<ResourceSystem::IGraphSpriteResource>();
}

template <class T>
std::optional<T> ReadField(const LuaTable& table, const char* name, const std::string& context)
{
    const std::optional<T> value = LuaScriptHelper::TryGetTableValue<T>(table, name);
    if (!value)
    {
        Logger.ErrorFormat("{0}. Key \"{1}\" is not found", context, name);
    }
    return value;
}

std::optional<Area> ReadArea(const LuaTable& table, int index, const std::string& context)
{
    const auto id = ReadField<std::string>(table, "AreaId", context);
    const auto levelsCount = ReadField<int>(table, "LevelsCount", context);
    const auto first = ReadField<std::string>(table, "Char1", context);
    const auto second = ReadField<std::string>(table, "Char2", context);
    if (!id || !levelsCount || !first || !second)
    {
        return std::nullopt;
    }
    if (*levelsCount <= 0)
    {
        Logger.Error("Area " + context + " LevelsCount incorrect value");
        return std::nullopt;
    }
    return Area{index, *id, *levelsCount, {*first, *second}};
}

/// Those before the first bad entry.
std::vector<Area> ReadAreas()
{
    LuaScriptHelper script;
    if (!script.LoadScript(Utils::PathCombine(Constants::MergeGameScriptsFolder(), "_areas.lua"), nullptr))
    {
        return {};
    }
    const Value global = script.GetGlobal("Areas");
    const auto* list = dynamic_cast<const LuaTable*>(global.IfObject());
    if (!list)
    {
        Logger.Error("Table Areas is not found");
        return {};
    }

    std::vector<Area> areas;
    for (const auto& [key, value] : list->Entries())
    {
        const auto* table = dynamic_cast<const LuaTable*>(value.IfObject());
        if (!key.IfInteger() || !table)
        {
            Logger.Error("Incorrect table format");
            break;
        }
        auto area = ReadArea(*table, static_cast<int>(areas.size()), Format("Areas[{0}]", *key.IfInteger()));
        if (!area)
        {
            Logger.Error("Unable table format");
            break;
        }
        areas.push_back(std::move(*area));
    }
    return areas;
}

std::optional<Area> CopyOf(const Area* area)
{
    return area ? std::optional(*area) : std::nullopt;
}

} // namespace

void Area::Describe(Type<Area>& type)
{
    type.Field("Index", &Area::Index)
        .Field("Id", &Area::Id)
        .Field("LevelsCount", &Area::LevelsCount)
        .Field("Characters", &Area::Characters);
}

void IAreaManager::Describe(Type<IAreaManager>& type)
{
    using Self = IAreaManager;
    type.Property("Areas", &Self::Areas)
        .Property("CurrentArea", [](Self& self) { return CopyOf(self.CurrentArea()); })
        .Property("CurrentAreaLevelsCount", &Self::CurrentAreaLevelsCount)
        .Method("TryGetCurrentAreaProgress",
                [](Self& self, std::optional<int> level) {
                    const AreaProgress progress =
                        level ? self.TryGetCurrentAreaProgress(*level) : self.TryGetCurrentAreaProgress();
                    return VarArgs{progress.inArea, progress.levelsCompleted};
                })
        .Method("GetAreaIndexByLevel", &Self::GetAreaIndexByLevel)
        .Method("ChangeBackground", &Self::ChangeBackground)
        .Property("OnBackgroundChanged", &Self::OnBackgroundChanged)
        .Method("LoadBackground", &Self::LoadBackground);
}

void AreaManager::Describe(Type<AreaManager>& type)
{
    type.Base<IAreaManager>().Constructor<>().Property("BackgroundArea",
                                                       [](AreaManager& self) { return CopyOf(self.BackgroundArea()); });
}

std::string AreaManager::GetResourceKey(const Area& area)
{
    return ResourceSystem::CompositeKey(BackgroundsGroup, area.Id).FullKey();
}

AreaManager::AreaManager() : player(Container::Get<IPlayerGame>()), areas(ReadAreas())
{
    player->OnLevelChanged.AddListener(this, &AreaManager::OnLevelChanged);
    currentArea = FindArea(player->Level());
    LoadBackground();
}

AreaManager::~AreaManager()
{
    loading.Stop();
}

void AreaManager::Dispose()
{
    if (std::exchange(disposed, true))
    {
        return;
    }
    if (player)
    {
        player->OnLevelChanged.RemoveListener(this, &AreaManager::OnLevelChanged);
    }
    CancelLoading();
    DestroyCurrentBackground();
}

AreaProgress AreaManager::TryGetCurrentAreaProgress() const
{
    return TryGetCurrentAreaProgress(player->Level());
}

AreaProgress AreaManager::TryGetCurrentAreaProgress(int level) const
{
    for (const Area& area : areas)
    {
        if (level <= area.LevelsCount)
        {
            return {true, std::max(level, 1) - 1};
        }
        level -= area.LevelsCount;
    }
    return {false, areas.empty() ? 0 : areas.back().LevelsCount};
}

int AreaManager::GetAreaIndexByLevel(int level) const
{
    const Area* area = FindArea(level);
    return area ? area->Index : 0;
}

const Area* AreaManager::FindArea(int level) const
{
    for (const Area& area : areas)
    {
        if (level <= area.LevelsCount || &area == &areas.back())
        {
            return &area;
        }
        level -= area.LevelsCount;
    }
    return nullptr;
}

void AreaManager::OnLevelChanged(int level)
{
    const Area* previous = std::exchange(currentArea, FindArea(level));
    areaChanged = areaChanged || currentArea != previous;
}

void AreaManager::ChangeBackground()
{
    if (std::exchange(areaChanged, false))
    {
        CancelLoading();
        LoadBackground();
    }
}

void AreaManager::LoadBackground()
{
    if (loadingArea)
    {
        Logger.Warning("Background loading process is running");
    }
    else if (!currentArea)
    {
        Logger.Error("LoadBackground. CurrentArea is null");
    }
    else if (currentArea != backgroundArea)
    {
        loadingArea = currentArea;
        loading = RoutineStarter::StartRoutine(LoadBackgroundAsync(currentArea));
    }
}

Routine<> AreaManager::LoadBackgroundAsync(const Area* area)
{
    co_await Sprites().LoadResourceAsync(GetResourceKey(*area), this);
    loadingArea = nullptr;
    ApplyBackground(*area);
}

void AreaManager::CancelLoading()
{
    if (const Area* area = std::exchange(loadingArea, nullptr))
    {
        loading.Stop();
        Sprites().UnLoadResource(GetResourceKey(*area), this);
    }
}

void AreaManager::LoadBackground(int level)
{
    CancelLoading();
    DestroyCurrentBackground();
    const Area* area = FindArea(level);
    areaChanged = area != currentArea;
    if (area && Sprites().LoadResource(GetResourceKey(*area), this))
    {
        ApplyBackground(*area);
    }
}

void AreaManager::ApplyBackground(const Area& area)
{
    const std::string key = GetResourceKey(area);
    SpritePtr sprite = Sprites().HasResource(key, this) ? Sprites().GetResource(key)->GetLoadedSprite() : nullptr;
    if (!sprite)
    {
        return;
    }
    DestroyCurrentBackground();
    background = std::move(sprite);
    backgroundArea = &area;
    backgroundChanged.Invoke();
}

void AreaManager::DestroyCurrentBackground()
{
    backgroundArea = nullptr;
    for (const SpritePtr& sprite : {std::exchange(background, nullptr), std::exchange(blurBackground, nullptr)})
    {
        // A soft restart may have unloaded everything already.
        if (sprite && sprite->Sprite)
        {
            Sprites().UnLoadResource(ResourceSystem::CompositeKey(sprite->GroupName, sprite->Name).FullKey(), this);
        }
    }
}

IAreaManager::SpritePtr AreaManager::TryGetCurrentBlurBackground()
{
    if (blurBackground || !currentArea)
    {
        return blurBackground;
    }
    const std::string key = ResourceSystem::CompositeKey(BlurGroup, currentArea->Id).FullKey();
    if (!Sprites().LoadResource(key, this, false, false))
    {
        Logger.WarningFormat("TryGetCurrentBlurBackground. Unable load blur background for area \"{0}\"",
                             currentArea->Id);
        return nullptr;
    }
    blurBackground = Sprites().GetResource(key)->GetLoadedSprite();
    return blurBackground;
}

} // namespace Game::MergeGames::MergeGame
