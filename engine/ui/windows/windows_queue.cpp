/*
 * Keeps windows waiting until they may be shown, and opens them one at a time. The push methods
 * add an entry at the end of winQueue and set dirty. TryShowWindow takes the oldest entry that the
 * current scene allows and opens it, not as a popup. A search that finds nothing is remembered
 * with its scene and is not repeated until something is pushed or the scene changes.
 */
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/windows_manager.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::Windows
{

namespace
{

/// The values of a script's table, whatever their keys.
IWindowsQueue::SceneNames NamesIn(const Table& scenes)
{
    IWindowsQueue::SceneNames names;
    for (const auto& [key, value] : scenes.Entries())
    {
        names.push_back(value.ToString());
    }
    return names;
}

bool Lists(const IWindowsQueue::SceneNames& scenes, const std::string& sceneName)
{
    return std::ranges::find(scenes, sceneName) != scenes.end();
}

} // namespace

void IWindowsQueue::Describe(Type<IWindowsQueue>& type)
{
    using Self = IWindowsQueue;
    using Name = const std::string&;
    type.Method("GetShowDelegate", &Self::GetShowDelegate)
        .Method("TryShowWindow", &Self::TryShowWindow)
        .Method("PushWindow", [](Self& self, Name name, VarArgs args) { self.PushWindow(name, args); })
        .Method("PushWindowInScene",
                [](Self& self, Name name, Name scene, VarArgs args) { self.PushWindowInScene(name, scene, args); })
        .Method("PushWindowExcludeScene",
                [](Self& self, Name name, Name scene, VarArgs args) { self.PushWindowExcludeScene(name, scene, args); })
        .Method("PushWindowInScenes", [](Self& self, Name name, const Table& scenes,
                                         VarArgs args) { self.PushWindowInScenes(name, NamesIn(scenes), args); })
        .Method("PushWindowExcludeScenes", [](Self& self, Name name, const Table& scenes, VarArgs args) {
            self.PushWindowExcludeScenes(name, NamesIn(scenes), args);
        });
}

bool WindowsManager::WinInfo::IsAllowedIn(const std::string& sceneName) const
{
    // An entry with neither list is allowed in every scene. An empty scenesIn allows none, while
    // an empty scenesEx bars none.
    if (scenesIn)
    {
        return Lists(*scenesIn, sceneName);
    }
    return !scenesEx || !Lists(*scenesEx, sceneName);
}

void WindowsManager::PushWindow(const std::string& winName, const WindowArgs& args)
{
    winQueue.push_back({winName, args, std::nullopt, std::nullopt});
    // Without this, a search that has already failed in the same scene would keep the new entry
    // from being looked at.
    dirty = true;
}

void WindowsManager::PushWindowInScenes(const std::string& winName, SceneNames scenes, const WindowArgs& args)
{
    winQueue.push_back({winName, args, std::move(scenes), std::nullopt});
    dirty = true;
}

void WindowsManager::PushWindowExcludeScenes(const std::string& winName, SceneNames scenes, const WindowArgs& args)
{
    winQueue.push_back({winName, args, std::nullopt, std::move(scenes)});
    dirty = true;
}

Callback<bool()> WindowsManager::GetShowDelegate()
{
    return {this, &WindowsManager::TryShowWindow};
}

bool WindowsManager::TryShowWindow()
{
    if (winQueue.empty() || IsModalWindowOpened() || !GetScenesManager())
    {
        return false;
    }
    const std::string& sceneName = GetScenesManager()->CurSceneName();
    if (!dirty && !lastCallResult && sceneName == lastScene)
    {
        return false;
    }

    // Entries barred here keep their place and do not block younger ones: with A for "Map" only
    // and then B for any scene, "Home" opens B and A waits.
    const auto next = std::ranges::find_if(winQueue, [&](const WinInfo& info) { return info.IsAllowedIn(sceneName); });
    lastCallResult = next != winQueue.end();
    lastScene = sceneName;
    // Cleared before the window is opened, so a push made during the opening sets it again and the
    // next call sees it.
    dirty = false;
    if (!lastCallResult)
    {
        return false;
    }

    // The entry leaves the queue before the opening code runs, so a nested call cannot open it
    // twice.
    const WinInfo info = std::move(*next);
    winQueue.erase(next);
    OpenWindowInternal(info.winName, false, info.args);
    return true;
}

} // namespace OrvelEngine::Windows
