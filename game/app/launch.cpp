#include "game/app/launch.h"

#include "engine/app/configuration.h"
#include "engine/app/engine_shutdown.h"
#include "engine/core/device/native_plugin.h"
#include "engine/media/effects/shader_effects_manager.h"
#include "engine/resources/builtin_assets.h"
#include "game/app/types.h"
#include "game/screens/areas/win_area_restored.h"
#include "game/screens/conversations/win_conversation.h"
#include "game/screens/store/test_store_sheet.h"
#include "game/ui/loading/loading_screen_initial.h"
#include "game/updater/game_resources_updater_controller.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/graphics/text/font.h"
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

/// A UI material with one effect's shader and keyword, as a graphic with only that effect draws with.
std::shared_ptr<const Platform::Material> UiEffectMaterial(const std::string& effect, std::string_view keyword)
{
    const std::string effects[]{effect};
    const auto base = OrvelEngine::Effects::ShaderEffectsManager::GetUIBaseMaterial(effects);
    if (!base)
    {
        return nullptr;
    }
    auto material = base->Copy();
    material->EnableKeyword(keyword);
    return material;
}

} // namespace

void Launch::ListMainScreenDrawingStates()
{
    using Platform::RendererWarmUp;
    using Platform::WarmUpTexture;
    // Its large atlases, whose smaller copies are made as they go up: those with both sides powers of two and those
    // with the width alone; and its plain panels, opaque and not.
    const std::shared_ptr<const Platform::Material> ui = Platform::Material::BuiltIn("UI");
    RendererWarmUp::Add(
        {.material = ui, .texture = WarmUpTexture{.widthIsPowerOfTwo = true, .heightIsPowerOfTwo = true}});
    RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{.widthIsPowerOfTwo = true}});
    RendererWarmUp::Add({.material = ui, .blend = false});
    RendererWarmUp::Add({.material = ui});
}

void Launch::ListLaterDrawingStates()
{
    using Platform::RendererWarmUp;
    using Platform::WarmUpTexture;
    // Atlases come in each pairing of sides that are powers of two or not: beside the main screen's, the tournament's
    // score and the player's name draw those whose width alone is not, the boards' under a colour overlay those of
    // either of the main screen's kinds, and the areas' previews under a hue shift those of neither side.
    const std::shared_ptr<const Platform::Material> ui = Platform::Material::BuiltIn("UI");
    RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{.heightIsPowerOfTwo = true}});
    if (auto overlay = UiEffectMaterial("ColorOverlay", "EFFECT_COLOROVERLAY"))
    {
        RendererWarmUp::Add({.material = overlay, .texture = WarmUpTexture{.widthIsPowerOfTwo = true}});
        RendererWarmUp::Add(
            {.material = overlay, .texture = WarmUpTexture{.widthIsPowerOfTwo = true, .heightIsPowerOfTwo = true}});
    }
    if (auto hueShift = UiEffectMaterial("HSXA", "EFFECT_HSXA__NO_RANGE"))
    {
        RendererWarmUp::Add({.material = std::move(hueShift), .texture = WarmUpTexture{}});
    }
    Windows::WinAreaRestored::ListDrawingStates();
    Windows::WinConversation::ListDrawingStates();
}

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
    Store::UninstallTestStore();
}

} // namespace Game
