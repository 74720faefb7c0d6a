#pragma once

#include "engine/scenes/switching/loading_screen.h"
#include "engine/scripting/has_lua.h"
#include "platform/math/rect.h"
#include "platform/routines/routine.h"

#include <memory>
#include <set>
#include <string>

namespace Platform
{
class Callable;
}

namespace OrvelEngine::Chapters
{
/// Scenes that belong together, with a script, strings and stored values of their own.
class IChapter : public IHasLua
{
public:
    static void Describe(Type<IChapter>& type);

    virtual const std::string& Name() const = 0;
    /// How often the chapter has finished loading, over all runs.
    virtual int EntryCount() const = 0;
    virtual Rect SceneViewArea() const = 0;

    /// Runs the script and starts loading the scenes it queues. `onFinish` runs on a later frame.
    virtual void Initialize(const std::string& luaScriptPath, Callback<void()> onFinish) = 0;
    virtual void SetupLoadingQueue() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnDestroy() = 0;

    /// Marks are not saved.
    virtual void MarkSceneCompleted(const std::string& sceneName) = 0;
    virtual bool IsSceneCompleted(const std::string& sceneName) const = 0;

    /// For scripts: each calls the chapter script's hook of its name.
    virtual void OnSceneSwitch() = 0;
    virtual void OnSceneOverlayOpen() = 0;
    virtual void OnSceneOverlayClose() = 0;
};

/// A chapter driven by its _chapter.lua. It must be held by a std::shared_ptr: a hook may replace the chapter.
class ChapterBase : public IChapter
{
public:
    static void Describe(Type<ChapterBase>& type);

    explicit ChapterBase(std::string chapterName);
    ~ChapterBase() override;

    const std::string& Name() const override { return name; }
    /// Null once the chapter is destroyed.
    LuaScriptHelper* LuaHelper() const override { return luaHelper.get(); }
    int EntryCount() const override { return entryCount; }
    void SetEntryCount(int value);
    Rect SceneViewArea() const override;
    virtual OrvelEngine::LoadingScreenType LoadingScreenType() const;

    void Initialize(const std::string& luaScriptPath, Callback<void()> onFinish) override;
    void SetupLoadingQueue() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void MarkSceneCompleted(const std::string& sceneName) override;
    bool IsSceneCompleted(const std::string& sceneName) const override { return markedScenes.contains(sceneName); }

    void OnSceneSwitch() override;
    void OnSceneOverlayOpen() override;
    void OnSceneOverlayClose() override;

protected:
    virtual void _initialize(const std::string& luaScriptPath);
    virtual void OnLoadingBegin();
    virtual void OnChapterStart();

private:
    void CallHook(const char* hook);
    Routine<> EndWithoutLoading();
    void OnLoadingEnd(bool result);

    std::string name;
    std::shared_ptr<LuaScriptHelper> luaHelper;
    Callback<void()> onFinishLoading;
    std::shared_ptr<Callable> externOnUpdateFunc;
    int entryCount = 0;
    std::set<std::string> markedScenes;
};
} // namespace OrvelEngine::Chapters
