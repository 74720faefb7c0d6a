/*
 * Finds the chapters in the script folders and takes the application from one to the next. The
 * constructor fills dataList, whose positions are the chapter indexes, and LoadChapter tears down
 * the current chapter before it constructs and initialises the new one. Loading ends later, in
 * _onChapterLoaded; until then flagLoading holds back the chapter's updates. DestroyChapter is
 * shared by loading and by DestroyCurChapter, which also clears the index, name and path.
 */
#include "engine/scenes/chapters/chapters_manager.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/text/text_utils.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/chapters/windows_owner.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_file_system.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::Chapters
{
namespace
{
const ConsoleLogger Logger("ChaptersManager");

// Looks through the registered services by cast, so the owner need not be registered as an
// IWindowsOwner. The first match is returned, or null.
IWindowsOwner* FindWindowsOwner()
{
    for (const Container::Entry& entry : Container::Store())
    {
        if (auto* owner = dynamic_cast<IWindowsOwner*>(entry.service.Get()))
        {
            return owner;
        }
    }
    return nullptr;
}
} // namespace

void IChaptersManager::Describe(Type<IChaptersManager>& type)
{
    using Self = IChaptersManager;
    // LoadChapter has two overloads, so lambdas pick one for each description.
    type.Property("OnChapterLoaded", &Self::OnChapterLoaded)
        .Property("CurChapter", &Self::CurChapter)
        .Property("CurChapterIndex", &Self::CurChapterIndex)
        .Property("CurChapterName", &Self::CurChapterName)
        .Property("CurChapterLuaContext", &Self::CurChapterLuaContext)
        .Property("CurLuaScriptsPath", &Self::CurLuaScriptsPath)
        .Property("IsChapterLoaded", &Self::IsChapterLoaded)
        .Method("GetIndexByName", &Self::GetIndexByName)
        .Method("GetNameByIndex", &Self::GetNameByIndex)
        .Method("LoadChapter", [](Self& self, const std::string& name) { return self.LoadChapter(name); })
        .Method("LoadChapter", [](Self& self, int index) { return self.LoadChapter(index); })
        .Method("LoadNextChapter", &Self::LoadNextChapter)
        .Method("DestroyCurChapter", &Self::DestroyCurChapter)
        .Method("ClearChapterData", &Self::ClearChapterData)
        .Method("LocalizationLoad", &Self::LocalizationLoad)
        .Method("LocalizationDestroy", &Self::LocalizationDestroy);
}

void ChaptersManagerBase::Describe(Type<ChaptersManagerBase>& type)
{
    type.Base<IChaptersManager>().Property("ChaptersResFolder", &ChaptersManagerBase::ChaptersResFolder);
}

ChaptersManagerBase::ChaptersManagerBase(Conventions conventions) : conventions(std::move(conventions))
{
    // Without a registered application the manager still works, but nothing here drives Update.
    if (auto* application = Container::TryGet<IAppMain>())
    {
        application->OnUpdateEvent.AddListener(this, &ChaptersManagerBase::Update);
    }
    DiscoverChapters();
}

void ChaptersManagerBase::DiscoverChapters()
{
    ILuaFileSystem& files = *Container::Get<ILuaFileSystem>();
    const std::string chaptersFolder = Utils::PathCombine(AppPaths::LuaScripts(), conventions.chaptersScriptsFolder);
    // An application without the folder simply has no chapters, and this is not logged.
    if (!files.DirectoryExists(chaptersFolder))
    {
        return;
    }
    for (const std::string& folder : files.GetDirectories(chaptersFolder))
    {
        const std::string script = Utils::PathCombine(folder, ChapterScriptName);
        const std::string name = files.GetDirectoryName(folder);
        // A folder without the script is skipped, and so is one whose name starts with '!':
        // "!Intro" stays out of the list even with a script in it.
        if (files.FileExists(script) && !name.starts_with('!'))
        {
            dataList.push_back({name, &ChapterTypeFor(name), script});
        }
    }
}

const TypeInfo& ChaptersManagerBase::ChapterTypeFor(const std::string& chapterName) const
{
    // A described class named like the chapter is used if it derives from the conventional type.
    // One that does not is logged and replaced by that type, so a mere clash of names does not
    // stop the chapter from loading.
    const TypeInfo* own = TypeRegistry::Find(chapterName);
    if (own && !own->DerivesFrom(conventions.chapterType))
    {
        Logger.ErrorFormat("Class '{0}' can't be used for chapter '{1}'!", own->FullName(), chapterName);
        own = nullptr;
    }
    return own ? *own : conventions.chapterType;
}

void ChaptersManagerBase::Update()
{
    // The copy keeps the chapter alive while its update runs, as the script may load another one
    // from there.
    if (const auto chapter = curChapter; chapter && !flagLoading)
    {
        chapter->OnUpdate();
    }
}

LuaScriptHelper* ChaptersManagerBase::CurChapterLuaContext() const
{
    return curChapter ? curChapter->LuaHelper() : nullptr;
}

std::string ChaptersManagerBase::ChaptersResFolder() const
{
    // Follows the current name: with ChaptersManager's pattern and the chapter "Intro" it gives
    // "Assets/GameData/_chapters/Intro".
    return Format(conventions.chaptersResFolder, curChapterName);
}

int ChaptersManagerBase::GetIndexByName(const std::string& chapterName) const
{
    // The first of equal names wins, and -1 stands for an unknown one.
    const auto found = std::ranges::find(dataList, chapterName, &ChapterData::name);
    return found == dataList.end() ? -1 : static_cast<int>(found - dataList.begin());
}

std::optional<std::string> ChaptersManagerBase::GetNameByIndex(int index) const
{
    // With three chapters, 0 to 2 are valid. The cast below relies on the negative test.
    if (index < 0 || index >= std::ssize(dataList))
    {
        return std::nullopt;
    }
    return dataList[static_cast<std::size_t>(index)].name;
}

std::optional<int> ChaptersManagerBase::FindChapter(const std::string& chapterName) const
{
    const int index = GetIndexByName(chapterName);
    if (index < 0)
    {
        Logger.Error("There is no chapter with name: " + chapterName);
        return std::nullopt;
    }
    return index;
}

bool ChaptersManagerBase::LoadChapter(const std::string& chapterName)
{
    const std::optional<int> index = FindChapter(chapterName);
    // An unknown name ends here, already logged by FindChapter.
    return index && LoadChapter(*index);
}

bool ChaptersManagerBase::LoadChapter(int index)
{
    // Checked before anything changes, so a wrong index leaves the current chapter running.
    if (!GetNameByIndex(index))
    {
        Logger.ErrorFormat("There is no chapter with index: {0}", index);
        return false;
    }
    const ChapterData& data = dataList[static_cast<std::size_t>(index)];
    curChapterIndex = index;
    // Set before the teardown, so neither the old chapter nor the new one is updated until loading
    // has ended.
    flagLoading = true;
    DestroyChapter();

    // Must come after DestroyChapter, which removes the old strings by the old name, and before
    // LocalizationLoad, which builds its folder from the current name.
    curChapterName = data.name;
    LocalizationLoad(data.name);
    curLuaScriptsPath = TextUtils::ExtractDirectory(data.path).value_or("");
    const Value name = data.name;
    // A chapter class needs a described constructor that takes one string. The chapter is stored
    // before Initialize, so hooks that run during it can already find it as the current one.
    curChapter = data.type->Construct({&name, 1}).Get<std::shared_ptr<IChapter>>();
    curChapter->Initialize(data.path, {this, &ChaptersManagerBase::_onChapterLoaded});
    // True means that the load has begun; its end is told by onChapterLoaded.
    return true;
}

bool ChaptersManagerBase::LoadNextChapter()
{
    // The index is also -1 after DestroyCurChapter, so "next" has no starting point then either.
    if (curChapterIndex < 0)
    {
        Logger.Error("Couldn't load next chapter because current chapter never been loaded!");
        return false;
    }
    if (!GetNameByIndex(curChapterIndex + 1))
    {
        Logger.Error("Couldn't load next chapter because current chapter is the last one!");
        return false;
    }
    return LoadChapter(curChapterIndex + 1);
}

void ChaptersManagerBase::_onChapterLoaded()
{
    // Cleared before the listeners run, so one that loads another chapter can set it again without
    // this method undoing that.
    flagLoading = false;
    // A listener may replace curChapter. The copy keeps this chapter alive and gives the
    // application's script hook the same chapter that the listeners got.
    const auto chapter = curChapter;
    onChapterLoaded.Invoke(chapter.get());
    LuaAppScriptReflection::CallHook("extern_OnChapterLoaded", chapter);
}

void ChaptersManagerBase::DestroyCurChapter()
{
    // Has to come first, as it needs the current name to remove the chapter's strings.
    DestroyChapter();
    flagLoading = false;
    curChapterIndex = -1;
    curChapterName.clear();
    curLuaScriptsPath.clear();
}

void ChaptersManagerBase::DestroyChapter()
{
    if (const auto chapter = curChapter)
    {
        // The script's last hook runs while the chapter is still the current one and its strings
        // are loaded. Only then are both dropped.
        chapter->OnDestroy();
        LocalizationDestroy(curChapterName);
        curChapter.reset();
    }
    // Windows and scenes are cleared even when no chapter is loaded, so the first LoadChapter also
    // passes through here.
    if (IWindowsOwner* windows = FindWindowsOwner())
    {
        windows->DestroyAllWindows();
    }
    IScenesManager& scenes = *Container::Get<IScenesManager>();
    scenes.DestroyChapterScenes();
    scenes.RestoreScenesState();
}

void ChaptersManagerBase::ClearChapterData(const std::string& chapterName)
{
    // An unknown name is logged and nothing is deleted.
    if (FindChapter(chapterName))
    {
        // One commit, so that an end between the two never leaves the chapter's scenes cleared and its own values
        // kept, such as an entry count that tells its script the scenes were played.
        const TransactionScope transaction;
        DataAccess::Instance()->SceneClearChapter(chapterName);
        DataAccess::Instance()->ChapterValueClearChapter(chapterName);
    }
}

bool ChaptersManagerBase::LocalizationLoad(const std::string& chapterName)
{
    // For the current chapter "Intro" the strings are sought in the "locale" folder inside its
    // resource folder, and form a group under the given name.
    return LocaleManager::Instance()->LoadStrings(Utils::PathCombine(ChaptersResFolder(), "locale"), chapterName, true);
}

void ChaptersManagerBase::LocalizationDestroy(const std::string& chapterName)
{
    // The locale manager may be absent here, and a group that was never loaded is passed over.
    if (auto* locale = LocaleManager::Instance(); locale && locale->IsGroupExists(chapterName))
    {
        locale->DeleteGroup(chapterName);
    }
}

ChaptersManager::ChaptersManager()
    : ChaptersManagerBase({"Chapters/", "Assets/GameData/_chapters/{0}", TypeOf<ChapterBase>()})
{
}
} // namespace OrvelEngine::Chapters
