#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/windows/window_abstract.h"

namespace OrvelEngine::Video
{
class Subtitles;
class TheoraVideoPlayerUi;
} // namespace OrvelEngine::Video

namespace Game::Windows
{

/// Plays the restoration of a finished area, under a soft mask, with its subtitles, over the blurred screen.
/// Argument: the area's id, which names its video. It closes at the video's end, by its button or by the back key.
class WinAreaRestored final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinAreaRestored>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;

    /// The group of the areas' videos.
    static constexpr const char* VideoGroup = "areas";

    /// Lists for the renderer's warm-up what the window's first frame is the first to draw: its video under the soft
    /// mask.
    static void ListDrawingStates();
    /// Has the renderer generate, now, the code of those states and of the blur behind the window, for a frame before
    /// the window opens that has little else to draw, unless it has done so already.
    static void WarmUp();

    /// Reads the area's video and decodes its first frame now, on `host`, for the window's first frame to show; for a
    /// frame before the window opens that has little else to draw. It goes with `host`, or by Release.
    static bool Prepare(Node& host, const std::string& areaId);
    /// Lets go of what Prepare kept: once the window has opened, with its own load, or when it does not open.
    static void Release();

    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    static void SetBlur(bool enabled);
    static std::string VideoKey(const std::string& areaId);

    Ref<Video::TheoraVideoPlayerUi> videoPlayer;
    Ref<Video::Subtitles> subtitles;
};

} // namespace Game::Windows
