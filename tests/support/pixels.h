#pragma once

#include "platform/core/screen_changes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/draw_list.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/sprite_renderer.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <ostream>

namespace Platform
{

class Font;

void PrintTo(const Color32& color, std::ostream* stream);

} // namespace Platform

/// What tests and benchmarks of drawing share.
namespace Testing
{

inline constexpr Platform::Color32 Black{0, 0, 0};
inline constexpr Platform::Color32 White{255, 255, 255};
inline constexpr Platform::Color32 Red{255, 0, 0};
inline constexpr Platform::Color32 Green{0, 255, 0};
inline constexpr Platform::Color32 Blue{0, 0, 255};

/// Matches a pixel, allowing for rounding.
testing::Matcher<Platform::Color32> IsColor(Platform::Color32 expected);

/// Whether a test expects the screen to be one colour. A blank picture is what a failed read gives, so a shot that
/// comes out uniform fails the test unless it asks for one.
enum class Uniform
{
    Refused,
    Expected,
};

/// The screen as it is now.
Platform::Bitmap Screenshot(float scale = 1, Uniform uniform = Uniform::Refused);
Platform::Color32 PixelAt(int x, int y, Uniform uniform = Uniform::Refused);
/// One frame as the window draws it, without finishing a pass that only began in it, as a screenshot would.
Platform::Bitmap DrawnFrame(Uniform uniform = Uniform::Refused);

/// Whether every pixel of the picture is the same.
bool IsUniform(const Platform::Bitmap& picture);

/// A camera whose world is the screen.
Platform::Camera& AddScreenCamera(std::string name = "camera");

/// A sprite of the whole bitmap with its pivot in the bottom-left corner.
std::shared_ptr<Platform::Sprite> SpriteOf(Platform::Bitmap bitmap);
Platform::SpriteRenderer& AddSprite(std::shared_ptr<Platform::Sprite> sprite, Platform::Vector2 position,
                                    int order = 0);

/// The game's font.
std::shared_ptr<Platform::Font> LoadFont();

/// Submits whatever a test says, on the overlay.
class Sketch : public Platform::Drawable
{
public:
    explicit Sketch(std::function<void(Platform::DrawList&)> draw) : draw(std::move(draw)) {}

    bool IsDrawnBy(const Platform::Camera* camera) const override { return !camera; }
    /// What the function submits may change at any time, so each frame counts as changed.
    void Submit(Platform::DrawList& list) override
    {
        draw(list);
        Platform::ScreenChanges::Mark();
    }

private:
    std::function<void(Platform::DrawList&)> draw;
};

} // namespace Testing
