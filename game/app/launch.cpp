#include "game/app/launch.h"

#include "engine/app/configuration.h"
#include "engine/app/engine_shutdown.h"
#include "engine/core/device/native_plugin.h"
#include "engine/resources/builtin_assets.h"
#include "game/app/types.h"
#include "game/ui/loading/loading_screen_initial.h"
#include "game/updater/game_resources_updater_controller.h"
#include "platform/core/console.h"
#include "platform/graphics/text/font.h"
#include "platform/graphics/warm_up.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/os/folders.h"

namespace Game
{
namespace
{

using ResourceSystem::BuiltinAssets;

void LoadFirstScene()
{
    if (const auto content = BuiltinAssets::LoadTemplate("scenes/start"))
    {
        Scenes::Load(*content, "start");
        return;
    }
    Console::Error("The game's content is missing or damaged in " + Folders::Content().string());
    NativePlugin::DesktopNativePlugin().ShowFatalErrorDialog("Critical error", "Please reinstall the application", "OK",
                                                             [] { Lifecycle::RequestQuit(1); });
}

} // namespace

Launch::Launch()
{
    // While the engine starts, which needs no GPU until the first frame is drawn. Only an update run shows the loading
    // bar, and only with a content server.
    LoadingScreenInitial::ListDrawingStates(UpdateSystem::GameResourcesUpdaterController::HasContentServer());
    Platform::RendererWarmUp::RunAside();
    Configuration::FixCulture();
    RegisterGameTypes();
    BuiltinAssets::Reset();
    if (auto font = BuiltinAssets::LoadBytes("fonts/default"))
    {
        Font::SetDefault(Font::Load(std::move(*font)));
    }
    Scenes::SetFirst(LoadFirstScene);
    Scenes::LoadFirst();
}

Launch::~Launch()
{
    Platform::RendererWarmUp::EndAside();
    Lifecycle::ReportQuit();
    Frame::Reset();
    ResetEngine();
}

} // namespace Game
