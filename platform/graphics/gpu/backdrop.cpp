#include "platform/graphics/gpu/backdrop.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/render_target.h"

namespace Platform
{
namespace
{

/// Pixels that the commands may touch inside the boxes.
std::int64_t Coverage(std::span<const DrawCommand> commands, std::span<const PixelBox> boxes)
{
    std::int64_t pixels = 0;
    for (const DrawCommand& command : commands)
    {
        for (const PixelBox& box : boxes)
        {
            pixels += command.state.bounds.Intersection(box).Intersection(command.state.clip).Area();
        }
    }
    return pixels;
}

} // namespace

Backdrop::Backdrop() = default;
Backdrop::~Backdrop() = default;

void Backdrop::Forget()
{
    // The target stays for the next copy: making one clears its memory, which takes longer than drawing into it.
    held = false;
    states.clear();
}

bool Backdrop::Holds(const RenderTarget& picture, std::span<const DrawCommand> commands) const
{
    return held && target->Area() == picture.Area() && states.size() <= commands.size() &&
           std::ranges::equal(states, commands.first(states.size()), {}, {}, &DrawCommand::state);
}

bool Backdrop::Take(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                    const Steadiness& steadiness)
{
    // The copy ends where no mask is open, as it keeps no stencil.
    const auto opensNoMask = [&commands](std::size_t depth) {
        return depth == commands.size() || commands[depth].state.maskDepth == 0;
    };
    // When all that the picture shows stays, as when a window comes over a scene at rest, the picture is the copy.
    // Otherwise the copy is drawn anew, of the layers that stayed for two frames.
    const bool fromPicture = steadiness.shown <= commands.size() && opensNoMask(steadiness.shown);
    std::size_t depth = fromPicture ? steadiness.shown : std::min(steadiness.steady, commands.size());
    while (depth > 0 && !opensNoMask(depth))
    {
        --depth;
    }

    // It pays when the boxes are a good part of the picture, and the layers more than one over each of their pixels.
    std::int64_t damaged = 0;
    for (const PixelBox& box : boxes)
    {
        damaged += box.Area();
    }
    const std::span lower = commands.first(depth);
    if (depth == 0 || damaged * 4 < picture.Area().Area() || Coverage(lower, boxes) < 2 * damaged)
    {
        return false;
    }

    if (!target || target->Area() != picture.Area())
    {
        target = std::make_unique<RenderTarget>(picture.Width(), picture.Height());
    }
    if (fromPicture)
    {
        target->CopyFrom(picture, picture.Area());
    }
    else
    {
        Painter::Get().Repaint(*target, target->Area(), lower);
    }
    states.resize(depth);
    std::ranges::transform(lower, states.begin(), &DrawCommand::state);
    held = true;
    return true;
}

int Backdrop::Repaint(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                      const Steadiness& steadiness)
{
    if (!Holds(picture, commands))
    {
        Forget();
        Take(picture, boxes, commands, steadiness);
    }

    Painter& painter = Painter::Get();
    int drawCalls = 0;
    for (const PixelBox& box : boxes)
    {
        if (!held)
        {
            drawCalls += painter.Repaint(picture, box, commands);
            continue;
        }
        const std::span upper = commands.subspan(states.size());
        if (std::ranges::any_of(upper, [&box](const DrawCommand& command) { return command.Hides(box); }))
        {
            drawCalls += painter.Repaint(picture, box, upper);
            continue;
        }
        picture.CopyFrom(*target, box);
        drawCalls += 1 + painter.PaintOver(picture, box, upper);
    }
    return drawCalls;
}

} // namespace Platform
