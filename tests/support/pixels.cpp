/*
 * Builds small scenes for drawing tests and reads back what was drawn. Screenshots and drawn
 * frames both pass through one check, which fails the test when there is no picture or when it is
 * a single colour that the test did not ask for.
 */
#include "tests/support/pixels.h"

#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/text/font.h"
#include "platform/os/folders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace Platform;

void Platform::PrintTo(const Color32& color, std::ostream* stream)
{
    *stream << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

namespace Testing
{
namespace
{

MATCHER_P(IsNear, expected, "is about " + testing::PrintToString(expected))
{
    // The limit holds for each channel by itself: where 255 is expected, 252 matches and 251 does
    // not.
    constexpr int tolerance = 3;
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                     std::abs(arg.a - expected.a)}) <= tolerance;
}

} // namespace

testing::Matcher<Color32> IsColor(Color32 expected)
{
    return IsNear(expected);
}

bool IsUniform(const Bitmap& picture)
{
    return picture.IsUniform();
}

namespace
{

Bitmap Checked(std::optional<Bitmap> picture, Uniform uniform)
{
    if (!picture)
    {
        ADD_FAILURE() << "there is no picture to read";
    }
    // A missing picture also throws here, since the failure above does not stop the test.
    Bitmap read = std::move(picture).value();
    if (uniform == Uniform::Refused && IsUniform(read))
    {
        ADD_FAILURE() << "the picture is all one colour, " << testing::PrintToString(read.pixels.front());
    }
    return read;
}

} // namespace

Bitmap Screenshot(float scale, Uniform uniform)
{
    return Checked(Graphics::Capture(scale), uniform);
}

Bitmap DrawnFrame(Uniform uniform)
{
    Graphics::Draw(Screen::Width(), Screen::Height());
    return Checked(Graphics::ReadPicture(), uniform);
}

Color32 PixelAt(int x, int y, Uniform uniform)
{
    return Screenshot(1, uniform).At(x, y);
}

Camera& AddScreenCamera(std::string name)
{
    Camera& camera = Node::Create(std::move(name)).AddComponent<Camera>();
    camera.GetNode().SetPosition(Screen::Size() / 2);
    // The size is half the height: on a screen 600 high it is 300, so one world unit covers one
    // pixel.
    camera.SetOrthographicSize(Screen::Size().y / 2);
    return camera;
}

std::shared_ptr<Sprite> SpriteOf(Bitmap bitmap)
{
    // Measured before the bitmap is moved into the texture.
    const Rect whole = Rect::FromCorners({}, Vector2(bitmap.width, bitmap.height));
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(bitmap)), whole, Vector2{0, 0});
}

SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite, Vector2 position, int order)
{
    auto& renderer = Node::Create("sprite").AddComponent<SpriteRenderer>();
    renderer.GetNode().SetPosition(position);
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

std::shared_ptr<Font> LoadFont()
{
    std::ifstream file(Folders::Program() / ORVEL_FONT_FILE, std::ios::binary);
    return Font::Load({std::istreambuf_iterator<char>(file), {}});
}

} // namespace Testing
