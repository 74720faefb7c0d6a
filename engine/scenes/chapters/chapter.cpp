/*
 * Runs a chapter through its Lua script, from the queueing of its scenes to its end. Initialize
 * loads the script, lets it fill the queue and starts the load; OnLoadingEnd later reports back to
 * the caller, starts the chapter and raises the stored entry count. The script sees these steps as
 * extern_ hooks. A non-null luaHelper marks a living chapter, and since a hook may destroy the
 * chapter, the steps after a hook check it again.
 */
#include "engine/scenes/chapters/chapter.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/routine_starter.h"
#include "engine/persistence/data_access.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

namespace OrvelEngine::Chapters
{
namespace
{
// The key of the stored count. Under another key, counts already saved would not be found and
// would start from 0.
constexpr const char* EntryCountValueName = "entryCount";
}

void IChapter::Describe(Type<IChapter>& type)
{
    type.Property("Name", &IChapter::Name)
        .Property("EntryCount", &IChapter::EntryCount)
        .Property("LuaHelper", &IChapter::LuaHelper)
        .Property("SceneViewArea", &IChapter::SceneViewArea)
        .Method("MarkSceneCompleted", &IChapter::MarkSceneCompleted)
        .Method("IsSceneCompleted", &IChapter::IsSceneCompleted)
        .Method("OnSceneSwitch", &IChapter::OnSceneSwitch)
        .Method("OnSceneOverlayOpen", &IChapter::OnSceneOverlayOpen)
        .Method("OnSceneOverlayClose", &IChapter::OnSceneOverlayClose);
}

void ChapterBase::Describe(Type<ChapterBase>& type)
{
    // The chapters manager constructs chapters through this description, with the name as the one
    // argument.
    type.Base<IChapter>().Constructor<std::string>();
}

ChapterBase::ChapterBase(std::string chapterName) : name(std::move(chapterName)) {}

ChapterBase::~ChapterBase() = default;

void ChapterBase::SetEntryCount(int value)
{
    entryCount = value;
    DataAccess::Instance()->ChapterValueSet(name, EntryCountValueName, value);
}

Rect ChapterBase::SceneViewArea() const
{
    // Measured in screen heights: a 1920 by 1080 screen gives a width of about 1.78 and a height
    // of 1.
    return {0, 0, AppGlobal::ScreenAspectRatio(), 1};
}

LoadingScreenType ChapterBase::LoadingScreenType() const
{
    return OrvelEngine::LoadingScreenType::Progress;
}

void ChapterBase::Initialize(const std::string& luaScriptPath, Callback<void()> onFinish)
{
    // Keeps the chapter alive to the end of this method, even if a hook makes the manager drop it.
    const auto self = SharedFrom(this);
    // Read before the script runs, so the script sees the count of earlier loads, or 0 when none
    // is stored.
    entryCount = DataAccess::Instance()->ChapterValueGet(name, EntryCountValueName).As<int>().value_or(0);
    onFinishLoading = std::move(onFinish);
    _initialize(luaScriptPath);
    CallHook("extern_OnInit");
    // Looked up once here, after extern_OnInit, so that OnUpdate need not search by name in each
    // frame.
    externOnUpdateFunc = luaHelper ? luaHelper->GetFunction("extern_OnUpdate") : nullptr;
}

void ChapterBase::_initialize(const std::string& luaScriptPath)
{
    // The member is set before the script loads, so the script can already reach its helper
    // through the chapter. The local copy keeps the helper alive if the script destroys the
    // chapter while loading.
    const auto script = luaHelper = std::make_shared<LuaScriptHelper>();
    if (!luaScriptPath.empty())
    {
        script->LoadScript(luaScriptPath, this);
    }
    SetupLoadingQueue();
    OnLoadingBegin();
    // One of the hooks above may have destroyed the chapter, and then no load may start for it.
    if (!luaHelper)
    {
        return;
    }

    auto* scenes = Container::Get<IScenesManager>();
    // With nothing queued, or with a load already running, no load is started here and the routine
    // brings the chapter to its end of loading instead.
    if (scenes->HasQueuedScenes() && !scenes->IsLoading())
    {
        scenes->StartLoading(LoadingScreenType(), {this, &ChapterBase::OnLoadingEnd});
    }
    else
    {
        RoutineStarter::StartRoutine(EndWithoutLoading());
    }
}

Routine<> ChapterBase::EndWithoutLoading()
{
    const Ref<IScenesManager> scenes = Container::Get<IScenesManager>();
    // Waits one frame even when nothing is loading, so OnLoadingEnd never runs inside Initialize
    // on this path.
    do
    {
        co_await NextFrame();
    } while (scenes && scenes->IsLoading());
    OnLoadingEnd(true);
}

void ChapterBase::OnLoadingEnd(bool)
{
    // A script may hold a chapter after it is destroyed, and any hook may be the one that destroys it.
    const auto self = SharedFrom(this);
    CallHook("extern_OnLoadingEnd");
    if (!luaHelper)
    {
        return;
    }
    // The caller hears of the end before extern_OnStart runs, and the count rises last: with 2
    // stored, extern_OnStart still reads 2, and 3 is saved afterwards.
    onFinishLoading();
    OnChapterStart();
    SetEntryCount(entryCount + 1);
}

void ChapterBase::CallHook(const char* hook)
{
    // The copy keeps the helper alive during the call, as the hook may clear luaHelper. After
    // OnDestroy this does nothing.
    if (const auto script = luaHelper)
    {
        script->CallFunction(hook);
    }
}

void ChapterBase::OnUpdate()
{
    if (const auto script = luaHelper)
    {
        script->CallFunction(externOnUpdateFunc);
    }
}

void ChapterBase::OnDestroy()
{
    // The member is emptied before the hook runs, so a nested OnDestroy finds nothing to do and
    // other hooks stay silent. The update function is released before the script it came from is
    // disposed.
    if (const auto script = std::exchange(luaHelper, nullptr))
    {
        script->CallFunction("extern_OnDestroy");
        externOnUpdateFunc.reset();
        script->Dispose();
    }
}

void ChapterBase::MarkSceneCompleted(const std::string& sceneName)
{
    if (!markedScenes.insert(sceneName).second)
    {
        EngineLog.WarningFormat("ChapterBase: Scene '{0}' already marked as completed", sceneName);
    }
}

void ChapterBase::SetupLoadingQueue()
{
    CallHook("extern_SetupLoadingQueue");
}

void ChapterBase::OnLoadingBegin()
{
    CallHook("extern_OnLoadingBegin");
}

void ChapterBase::OnChapterStart()
{
    CallHook("extern_OnStart");
}

void ChapterBase::OnSceneSwitch()
{
    CallHook("extern_OnSceneSwitch");
}

void ChapterBase::OnSceneOverlayOpen()
{
    CallHook("extern_OnSceneOverlayOpen");
}

void ChapterBase::OnSceneOverlayClose()
{
    CallHook("extern_OnSceneOverlayClose");
}
} // namespace OrvelEngine::Chapters
