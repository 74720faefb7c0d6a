/*
 * Replaces the windows manager in tests, so that code which opens windows can run without
 * templates or a canvas. Both ways of opening end in OpenWindow, which records the request and
 * returns a new bare window; the remaining calls do nothing or give fixed answers.
 */
#pragma once

#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "platform/objects/node.h"

#include <string>
#include <vector>

namespace Testing
{

/// A window without a template.
struct BareWindow final : OrvelEngine::Windows::WindowAbstract
{
protected:
    void OnCreate() override {}
};

/// Opens a bare window for each request and writes down its name and arguments.
struct RecordingWindows final : OrvelEngine::Windows::IWindowsManager
{
    using WindowAbstract = OrvelEngine::Windows::WindowAbstract;
    using WindowArgs = OrvelEngine::Windows::WindowArgs;

    Platform::Canvas* GetCanvas() const override { return nullptr; }
    Platform::RectTransform* CanvasRectTransform() const override { return nullptr; }
    // Opening a window here does not raise this event.
    OrvelEngine::IOrvelEvent<WindowAbstract*>& OnOpenWindowEvent() override { return opened; }
    OrvelEngine::IOrvelEvent<WindowAbstract*>& OnCloseWindowEvent() override { return closed; }
    void RegisterRequiredObjects(OrvelEngine::UI::OrvelImageResLoader*, Platform::Canvas*, Platform::RectTransform*,
                                 Platform::Node*) override
    {
    }
    int GetMainResourcesTasksCount() override { return 0; }
    // Ends without loading anything, in keeping with the task count of zero.
    Platform::Routine<> LoadMainResources() override { co_return; }
    WindowAbstract* OpenWindow(const std::string& winName, const WindowArgs& args) override
    {
        // The name and the arguments are added together, so equal indexes in the two lists belong
        // to one request.
        shown.push_back(winName);
        shownArgs.push_back(args);
        // The window is a component on a node of its own, named after the request.
        last = &Platform::Node::Create(winName).AddComponent<BareWindow>();
        return last.Get();
    }
    WindowAbstract* OpenWindowPopUp(const std::string& winName, const WindowArgs& args) override
    {
        // Recorded like an ordinary window, so the lists do not tell the two apart.
        return OpenWindow(winName, args);
    }
    bool PrepareWindow(const std::string&) override { return true; }
    // Stays null even after OpenWindow, so code that looks for an open window finds none.
    WindowAbstract* GetWindow(const std::string&) const override { return nullptr; }
    std::vector<WindowAbstract*> GetWindows(const std::string&) const override { return {}; }
    void DestroyAllWindows() override {}
    void SetBackAlpha(std::uint8_t) override {}
    bool IsModalWindowOpened() const override { return false; }
    bool IsBackRaycastEnabled() const override { return false; }
    void SetAnimatorFactory(Platform::Callback<void(Platform::Node&)>) override {}

    // Needs at least one earlier request, as back() on an empty list is undefined.
    const WindowArgs& LastArgs() const { return shownArgs.back(); }

    std::vector<std::string> shown;
    std::vector<WindowArgs> shownArgs;
    Platform::Ref<WindowAbstract> last;
    OrvelEngine::OrvelEvent<WindowAbstract*> opened;
    OrvelEngine::OrvelEvent<WindowAbstract*> closed;
};

} // namespace Testing
