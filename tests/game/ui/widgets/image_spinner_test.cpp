/*
 * Shows a spinner built from a JSON description, steps frames, and reads the rotation, sprite and
 * colour it leaves on its image.
 */
#include "game/app/types.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/frame.h"
#include "tests/support/widget_test.h"

namespace Game::UI
{
namespace
{

class ImageSpinnerTest : public Testing::WidgetTest
{
protected:
    ImageSpinner& AddSpinner(int frames, float loopTime)
    {
        // The class must be registered before the description that names it is read.
        RegisterGameTypes();
        Add("spinner", {0, 0, 100, 100},
            Picture("star") + fmt::format(R"(, {{"class": "ImageSpinner", "outputImage": ".",
            "spinnerResGroup": "spinner", "frames": {}, "loopTime": {}, "color": "#000000"}})",
                                          frames, loopTime));
        return Get<ImageSpinner>("spinner");
    }
};

TEST_F(ImageSpinnerTest, OneFrameTurnsEvenlyThroughAStallAndHidingRestoresTheImage)
{
    ImageSpinner& spinner = AddSpinner(1, 1.2f);
    spinner.Show();
    Wait(0.3);
    EXPECT_EQ(ShownSprite("spinner"), "0");
    EXPECT_NEAR(spinner.GetNode().LocalRotation(), -90, 0.1f);
    Frame::Step(2);
    // At 1.2 s a turn, 0.3 s gives 90 degrees and one ordinary frame gives 5. The long step adds
    // those 5 as well, so a stall does not make the picture jump.
    EXPECT_NEAR(spinner.GetNode().LocalRotation(), -95, 0.1f);

    // A second Show must not take the spinner's own sprite and colour for the image's, or Hide
    // would bring back black.
    spinner.Show();
    spinner.Hide();
    EXPECT_EQ(spinner.ImageColor(), Color::White());
    EXPECT_EQ(ShownSprite("spinner"), "");
    EXPECT_EQ(spinner.GetNode().LocalRotation(), 0);
}

TEST_F(ImageSpinnerTest, SeveralFramesCycleThroughAllButTheLast)
{
    Testing::AllowError("spinner");
    AddSpinner(4, 0.1f).Show();
    std::string names;
    for (int frame = 0; frame < 28; ++frame, StepFrames())
    {
        // A name is added when it differs from the last; an empty one adds nothing, since any
        // string ends with it.
        if (const std::string& name = Get<OrvelImage>("spinner").Sprite(); !names.ends_with(name))
        {
            names += name;
        }
    }
    EXPECT_EQ(names, "0120");
}

} // namespace
} // namespace Game::UI
