/*
 * Opens real windows and checks them from outside, with X events sent by `xdotool` and a
 * screenshot of the window itself. One test plays a scripted session on a scene of text, a
 * scrolling list, buttons and particles, where each step waits for its effect before the next is
 * sent, and ends by raising SIGTERM. Another measures how soon a resting main loop answers a
 * wake-up, a due time and a key. The last expects a clear error when no display can be found.
 */
#include "platform/graphics/window/window.h"

#include "platform/app/application.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/text/font.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/routines/frame_rest.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"
#include "platform/ui/text/text_sprite_asset.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <unistd.h>

namespace Platform
{
namespace
{

using namespace Testing;

// The code below relies on names in here: "porthole" and "list/rows" are looked up by
// `Playground`, "rows" is the content of the `ScrollRect`, and "disc" is a sprite that must be
// registered for the title. The rows area is 900 high, which is `RowCount` times `RowPitch`, in a
// list 400 high, so it scrolls by at most 500.
constexpr const char* SceneJson = R"({
    "components": [{"class": "EventSystem"}, {"class": "Canvas"},
        {"class": "Image", "solid": true, "color": "#62c6ff"}],
    "children": [
        {"name": "title", "components": [{"class": "RectTransform", "position": [0, 400], "size": [500, 100]},
            {"class": "Text", "text": "Merge <sprite name=\"disc\"> Слияние", "size": 48, "outline": 0.09,
             "outlineColor": "#5b3a21", "outlineDrop": 0.04}]},
        {"name": "list", "components": [{"class": "RectTransform", "position": [0, 100], "size": [400, 400]},
            {"class": "Image", "solid": true, "color": "#fbebc8"}, {"class": "RectMask"},
            {"class": "ScrollRect", "content": "rows", "horizontal": false, "inertia": false}],
         "children": [{"name": "rows", "components": [{"class": "RectTransform", "anchorMin": [0.5, 1],
            "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [400, 900]}]}]},
        {"name": "porthole", "components": [{"class": "RectTransform", "position": [0, -280], "size": [260, 260]},
            {"class": "Image", "color": "#5b3a21"}, {"class": "Mask", "showGraphic": true}],
         "children": [{"components": [{"class": "RectTransform"}, {"class": "ParticleRenderer"},
            {"class": "EmbeddedRenderer"}, {"class": "ParticleSystem", "playOnAwake": true, "loop": true, "rate": 60,
             "speed": [100, 200], "size": [10, 24], "spin": [-200, 200], "colors": ["#ffd45a", "#8fdc4a"]}]}]}]})";

constexpr const char* RowJson = R"({
    "components": [{"class": "RectTransform", "size": [340, 70]}, {"class": "Image", "color": "#4fae26"},
        {"class": "Button"}],
    "children": [{"components": [{"class": "RectTransform", "size": [340, 70]},
        {"class": "Text", "size": 28, "outline": 0.08, "outlineColor": "#2c6b12"}]}]})";

constexpr int RowCount = 10;
// Rows are 70 high, so this leaves a gap of 20 between them. A change here or in `RowCount` also
// changes the height of "rows" and the click positions in `Play`.
constexpr float RowPitch = 90;

std::shared_ptr<Sprite> MakeDisc(int radius, Vector4 border = {})
{
    Bitmap bitmap(2 * radius, 2 * radius, White);
    for (int y = 0; y < bitmap.height; ++y)
    {
        for (int x = 0; x < bitmap.width; ++x)
        {
            // Alpha falls from 1 to 0 over one pixel at the rim. For radius 32 a pixel centre 31.5
            // away gets 1 and one 32.5 away gets 0. The corner pixel is about 44.5 away and gets
            // about -12, so values outside 0 to 1 are left to the conversion into the bitmap.
            bitmap.At(x, y) =
                Color::White().WithAlpha(radius + 0.5f - std::hypot(x + 0.5f - radius, y + 0.5f - radius));
        }
    }
    const Rect whole = Rect::FromCorners({}, Vector2(bitmap.width, bitmap.height));
    return std::make_shared<Sprite>(std::make_shared<Texture>(bitmap), whole, Vector2{0.5f, 0.5f}, 1, border);
}

/// A scene with some of everything, played by real X events.
class Playground : public virtual Object
{
public:
    explicit Playground(std::filesystem::path picture) : picture(std::move(picture))
    {
        Font::SetDefault(LoadFont());
        TextSpriteAsset::SetDefault(std::make_shared<TextSpriteAsset>());
        // Registered before the scene is instantiated, because the title's text refers to the
        // sprite by this name.
        TextSpriteAsset::Default()->AddSprite("disc", {.sprite = MakeDisc(32)});
        Node& root = Template::Parse("scene", SceneJson)->Instantiate();
        root.Find("porthole")->GetComponent<Image>()->SetSprite(MakeDisc(130));
        list = root.GetComponentInChildren<ScrollRect>();
        for (int index = 0; index < RowCount; ++index)
        {
            Node& row = Template::Parse("row", RowJson)->Instantiate(root.Find("list/rows"));
            // Places rows from the top down around the middle of the 900 high area. Row 0 is at
            // 405 and row 9 at -405, so each end row's centre is 45 from the edge.
            row.GetComponent<RectTransform>()->SetAnchoredPosition({0, (RowCount / 2 - index - 0.5f) * RowPitch});
            // The disc is 48 pixels wide and its borders take 23 on each side, so slicing
            // stretches only the 2 pixels in the middle and the round corners keep their shape.
            row.GetComponent<Image>()->SetSprite(MakeDisc(24, {23, 23, 23, 23}));
            row.GetComponent<Image>()->SetType(ImageType::Sliced);
            row.GetComponentInChildren<Text>()->SetText(Format("Row {0} · Ряд {0}", index));
            row.GetComponent<Button>()->OnClick.AddListener(this, [this, index] { clickedRow = index; });
        }
    }

    /// Window coordinates, from the top-left corner: the list spans y 180 to 580.
    Routine<> Play()
    {
        // The list starts at y 180 and the centre of row 0 is 45 below that, hence 225. Each step
        // builds on the state left by the one before, so their order matters.
        co_await Expect("a click hits the first row", "mousemove --window %1 270 225 click 1",
                        [this] { return clickedRow == 0; });
        // The pointer moves up by 30 and then 180, 210 in all, and 180 is enough, so up to 30 may
        // be lost before the drag starts. It begins on row 3, so a drag taken for a click would
        // change `clickedRow` from 0.
        co_await Expect("a drag scrolls without clicking",
                        "mousemove --window %1 270 500 mousedown 1 sleep 0.1 mousemove_relative -- 0 -30 sleep 0.1 "
                        "mousemove_relative -- 0 -180 sleep 0.1 mouseup 1",
                        [this] { return Scrolled() >= 180 && !list->IsDragging() && clickedRow == 0; });
        // Button 5 is the wheel turning down. The furthest scroll is 500, and the bound of 499
        // leaves room for rounding.
        co_await Expect("the wheel scrolls to the end", "click --repeat 30 --delay 5 5",
                        [this] { return Scrolled() > 499; });
        co_await Expect("Escape arrives", "windowfocus %1 key Escape", [] { return Input::KeyWentDown(Key::Escape); });
        // At height 1440 the picture keeps its shape and becomes 810 wide, which leaves bars of
        // 200 on either side of the 1210.
        co_await Expect("a wider window draws at its real size", "windowsize %1 1210 1440",
                        [] { return Graphics::Picture()->Width() == 810; });
        // The picture is now 1.5 times as large. Taking off the left bar, (400 - 200) / 1.5 is 133
        // and 800 / 1.5 is 533. Scrolled to the end, the last row spans y 500 to 570 and x 100 to
        // 440, so the click hits it.
        co_await Expect("a click allows for the bars", "mousemove --window %1 400 800 click 1",
                        [this] { return clickedRow == RowCount - 1; });
        co_await Expect("the window shows the picture between bars", "", [this] { return ShowsPicture(); });
        co_await Expect("SIGTERM is sent", "", [] { return raise(SIGTERM) == 0; });
    }

private:
    // Zero at the top of the list, growing as the content moves up.
    float Scrolled() const { return list->Content()->AnchoredPosition().y; }

    bool ShowsPicture() const
    {
        // Captures what the X server shows, not the picture the program keeps. The call blocks the
        // main loop until the file is written.
        std::system(Format("import -window Playground PNG24:'{0}'", picture.string()).c_str());
        const auto bitmap = DecodePng(Files::ReadBytes(picture).ValueOr({}));
        // x 100 is in the middle of the left bar and x 210 is 10 pixels inside the picture, left
        // of the list, where the scene's background colour #62c6ff shows. A file that does not
        // decode counts as not shown yet, and the next frame tries again.
        return bitmap && bitmap->At(100, 700) == Black && IsColor({0x62, 0xc6, 0xff}).Matches(bitmap->At(210, 700));
    }

    // The arguments are taken by value, so they live in the coroutine's own frame while it waits
    // from frame to frame.
    static Routine<> Expect(std::string what, std::string commands, std::function<bool()> condition)
    {
        if (!commands.empty())
        {
            // The ampersand runs the command in the background. Otherwise the loop would stand
            // still during the command's sleeps and could not take its events as they come.
            std::system(("xdotool search --sync --name Playground " + commands + " &").c_str());
        }
        // The condition is tested before the first wait and then once a frame, so a key press that
        // lasts a single frame can still be seen.
        for (const double deadline = Clock::HardwareSeconds() + 30; !condition(); co_await NextFrame())
        {
            if (Clock::HardwareSeconds() > deadline)
            {
                std::cerr << "Timed out waiting until " << what << std::endl;
                // Ends the process at once with a failure. The loop would otherwise run on, since
                // only the last step of `Play` asks it to stop.
                _exit(1);
            }
        }
    }

    std::filesystem::path picture;
    Ref<ScrollRect> list;
    // Starts at -1 so that a click on row 0 can be told from no click.
    int clickedRow = -1;
};

TEST(Window, TakesRealInputResizesAndQuitsOnASignal)
{
    if (RanOnVirtualDisplay())
    {
        return;
    }

    const TempFolder folder;
    // Objects go in reverse order of declaration: the playground first, then the window, then the
    // application, and the folder last.
    const Application application({.dataFolder = folder.Path()});
    const auto window = Window::Open("Playground");
    ASSERT_TRUE(window) << window.Error();
    const char* keptPicture = std::getenv("WINDOW_TEST_PICTURE");
    Playground playground(keptPicture ? keptPicture : folder.Path() / "window.png");
    // The routine advances only as frames are stepped, so it is started before the loop, which
    // then runs until SIGTERM ends it.
    StartRoutine(&playground, playground.Play());
    RunMainLoop(**window, Frame::Step);
}

/// Runs a window's loop over an empty scene, which rests, and sees how soon each thing that ends a rest is answered.
class Rests
{
public:
    void Step(float seconds)
    {
        Frame::Step(seconds);
        const double now = Clock::HardwareSeconds();
        // Gives the time since the previous frame and stores this one for the next call. A long
        // gap means that the loop rested.
        const double gap = now - std::exchange(lastFrame, now);
        if (now - started > 30)
        {
            ADD_FAILURE() << "Stuck at stage " << static_cast<int>(stage);
            Lifecycle::RequestQuit();
        }
        // Ends the rest: a frame after it follows soon, and nothing else keeps the frames running meanwhile.
        const auto answered = [&](const char* what, double since) {
            // A late answer is recorded as a failure but still returns true, so the stages go on
            // and the other answers are checked too.
            EXPECT_LT(now - since, AnswerSeconds) << what;
            return true;
        };
        switch (stage)
        {
        case Stage::Settling:
            // Waits for a rest of nearly full length first, to be sure that the loop has settled
            // before anything interrupts it.
            if (gap > Frame::LongestRestSeconds * 0.9)
            {
                stage = Stage::Woken;
                // The time is stored before the wake-up, so the frame it causes already finds
                // `sent` above zero.
                Later(0.1, [this] { sent = Clock::HardwareSeconds(), FrameRest::Wake(); });
            }
            break;
        case Stage::Woken:
            if (sent > 0 && answered("a wake-up from another thread", sent))
            {
                stage = Stage::Due;
                sent = now + 0.1;
                FrameRest::DueIn(0.1);
            }
            break;
        case Stage::Due:
            // Skips a frame that follows without a rest. If the due time was set at 10.00 for
            // 10.10, a frame at 10.03 has a gap of 0.03 and is passed over, while one at 10.10 is
            // accepted.
            if (gap > 0.05 && answered("a due time", sent))
            {
                EXPECT_GT(now, sent - 0.01) << "the rest lasted until the due time";
                stage = Stage::Pressed;
                sent = 0;
                // The key is sent from the helper thread so that the loop can be at rest when it
                // arrives.
                Later(0.2, [this] {
                    std::system("xdotool search --sync --name Resting windowfocus %1 key Escape");
                    sent = Clock::HardwareSeconds();
                });
            }
            break;
        case Stage::Pressed:
            if (Input::KeyWentDown(Key::Escape))
            {
                // `sent` is stored only after `xdotool` returns, and the key may arrive before
                // that. It is then still zero, and the current time stands in for it.
                keyAnswered = answered("a key", sent > 0 ? sent.load() : now);
                Lifecycle::RequestQuit();
            }
            break;
        }
    }

    ~Rests()
    {
        // Destroying a thread that is still joinable would terminate the program, and the helper's
        // actions also use this object.
        if (helper.joinable())
        {
            helper.join();
        }
    }

    bool keyAnswered = false;

private:
    enum class Stage
    {
        Settling,
        Woken,
        Due,
        Pressed,
    };

    /// Well below the longest rest, and lenient for a busy machine.
    static constexpr double AnswerSeconds = 0.15;

    void Later(double seconds, std::function<void()> action)
    {
        // Assigning over a joinable thread would terminate the program, so the earlier helper is
        // joined first. This blocks the loop if that helper is still running.
        if (helper.joinable())
        {
            helper.join();
        }
        helper = std::thread([seconds, action = std::move(action)] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            action();
        });
    }

    Stage stage = Stage::Settling;
    const double started = Clock::HardwareSeconds();
    // Initialised from `started`, which therefore has to be declared first.
    double lastFrame = started;
    // Written by both the loop and the helper thread. Zero means that the event has not been sent
    // yet.
    std::atomic<double> sent = 0;
    std::thread helper;
};

TEST(Window, ARestingLoopAnswersAWakeUpADueTimeAndAKeyAtOnce)
{
    if (RanOnVirtualDisplay())
    {
        return;
    }

    const TempFolder folder;
    const Application application({.dataFolder = folder.Path()});
    const auto window = Window::Open("Resting");
    ASSERT_TRUE(window) << window.Error();
    Rests rests;
    RunMainLoop(**window, [&rests](float seconds) { rests.Step(seconds); });
    // The loop also ends when a stage gets stuck, so its return alone does not show that the key
    // arrived.
    EXPECT_TRUE(rests.keyAnswered);
}

TEST(WindowDeathTest, SaysSoWhenThereIsNoDisplay)
{
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // so it inherits no threads from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto open = [] {
        for (const char* variable : {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        {
            // Runs only in the child process, so the display settings of the other tests stay as
            // they are.
            unsetenv(variable);
        }
        const auto window = Window::Open("Playground");
        std::cerr << window.Error() << std::endl;
        // An opened window exits with 0, which fails the expectation of code 1. The message is
        // matched against what the child wrote to standard error.
        _exit(window ? 0 : 1);
    };
    EXPECT_EXIT(open(), testing::ExitedWithCode(1), "No display was found");
}

} // namespace
} // namespace Platform
