/*
 * Runs the game's windows on top of the scene fixture and works them as a player would, by taps
 * and keys. The constructor loads the common strings, registers the windows manager, loads the
 * `ui_windows` scene and then steps frames until the main resources are in. Lookups by `Find` go
 * to the top window only, while the check for broken texts covers the whole windows canvas. Taps
 * and keys end in `Settle`, so a test can look at the result straight away.
 */
#include "tests/support/window_test.h"

#include "engine/core/container.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/text_asset.h"
#include "game/app/types.h"
#include "game/ui/dialogs/window_scale_animation.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/text/text.h"

#include <cstdlib>

namespace Testing
{

using namespace OrvelEngine;

namespace
{

void LoadCommonStrings()
{
    LocaleManager::Instance()->LoadStrings("Assets/GameData/_scenes/ui/_locale/common", {}, true);
}

} // namespace

WindowTest::WindowTest(const std::filesystem::path& contentFolder) : SceneTest(contentFolder, Game::RegisterGameTypes)
{
    LoadCommonStrings();
    windows = std::make_shared<Windows::WindowsManager>();
    // Registered before the scene loads, so that code which asks the container for
    // `IWindowsManager` from then on gets this one.
    Container::Register<IWindowsManager>(windows);
    windows->RegisterAnimator<Game::UI::WindowScaleAnimation>();
    EXPECT_TRUE(Load("ui_windows") && scenes->SceneSetActive("ui_windows", true));

    const Routine<> loading = windows->LoadMainResources();
    // The routine needs running frames to finish, so the fixture steps them until it is done and
    // reports a failure if it never is.
    EXPECT_TRUE(StepUntil([&] { return loading.IsDone(); }));
}

WindowTest::~WindowTest()
{
    // The base class's destructor runs after this body, so the windows go while the scene services
    // are still up.
    windows->DestroyAllWindows();
}

// Lets time pass in frames, so that a window can react and animate before the test looks at it.
void WindowTest::Settle()
{
    Wait(0.3);
}

Node& WindowTest::Find(std::string_view name) const
{
    // A node of the same name in a window beneath is not found. No open window and no such node
    // both end in the exception, so callers get a valid reference.
    const WindowAbstract* top = windows->TopWindow();
    Node* node = top ? top->GetNode().FindDescendant(name) : nullptr;
    if (!node)
    {
        throw std::runtime_error("The top window has no node " + std::string(name));
    }
    return *node;
}

std::string WindowTest::TextOf(std::string_view name) const
{
    // The text may sit on the node itself or below it, so the name of a button gives its label.
    return Ref<Text>(Find(name).GetComponentInChildren<Text>())->GetText();
}

std::vector<std::string> WindowTest::BrokenTexts() const
{
    std::vector<std::string> broken;
    for (Text* text : windows->GetCanvas()->GetNode().GetComponentsInChildren<Text>())
    {
        // A text is broken if it does not fit its box or if it begins with the marker for a
        // missing string. The entry gives the node's path and the text, so a failed test shows
        // where to look.
        if (text->Overflows() || text->GetText().starts_with(LocaleManager::NoLocStr))
        {
            broken.push_back(text->GetNode().Path() + ": " + text->GetText());
        }
    }
    return broken;
}

void WindowTest::TapOn(std::string_view name) const
{
    TapAt(Get<RectTransform>(name).ScreenBounds().Center());
}

// The frames between press and release make the touch visible to the input code before it ends.
void WindowTest::TapAt(Vector2 screenPoint)
{
    Input::PressFinger(0, screenPoint);
    StepFrames();
    Input::ReleaseFinger(0);
    Settle();
}

void WindowTest::TapOutside()
{
    // A point close to the screen's corner, which counts as outside only for a window that does
    // not reach it.
    TapAt({2, 2});
}

void WindowTest::PressKey(Key key)
{
    Input::PressKey(key);
    Settle();
}

void WindowTest::UseLanguage(const std::string& language)
{
    // The language is given at initialization, so the manager is replaced by a new one. That one
    // starts without the common strings, which are therefore loaded again at the end.
    LocaleManager::Instance()->DestroyObject();
    LocaleManager::Initialize(language, [](const std::string& path) {
        const auto asset =
            ResourceSystem::AssetBundlesManager::Instance().LoadResource<ResourceSystem::TextAsset>(path);
        // An asset that cannot be loaded is reported as no text instead of being dereferenced.
        return asset ? std::optional<std::string>(asset->Resource()->Text()) : std::nullopt;
    });
    LoadCommonStrings();
}

void WindowTest::KeepScreenshot(const std::string& name)
{
    // Without the environment variable nothing is captured, so ordinary runs write no pictures.
    // With it, the name "shop" gives shop.png in that folder.
    if (const char* folder = std::getenv("ORVEL_SCREENSHOTS"))
    {
        EXPECT_TRUE(Graphics::CaptureToPng(std::filesystem::path(folder) / (name + ".png")));
    }
}

} // namespace Testing
