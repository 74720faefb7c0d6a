#include "platform/graphics/gpu/backdrop.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/render_target.h"

namespace Platform
{
namespace
{

/// A drawing that changes over this share of the picture or more belongs above the copy.
constexpr int LargeShareDivisor = 8;

/// The copy is mended while what changed in it stays within this share of the picture.
constexpr int MendedShareDivisor = 4;

std::int64_t AreaOf(std::span<const PixelBox> boxes)
{
    std::int64_t pixels = 0;
    for (const PixelBox& box : boxes)
    {
        pixels += box.Area();
    }
    return pixels;
}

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

/// A copy is cut around what covers it only where that spares this many pixels.
constexpr int CutCopyWorth = 64 * 1024;

/// The largest box inside `box` that one of the commands covers with opaque pixels of its own.
PixelBox LargestOpaque(std::span<const DrawCommand> commands, const PixelBox& box)
{
    PixelBox largest;
    for (const DrawCommand& command : commands)
    {
        if (const PixelBox covered = command.opaque.Intersection(box);
            command.state.maskAction == MaskAction::None && covered.Area() > largest.Area())
        {
            largest = covered;
        }
    }
    return largest;
}

/// The commands that enter the masks still open after the first `depth` commands, outermost first.
std::vector<std::size_t> MasksOpenAfter(std::span<const DrawCommand> commands, std::size_t depth)
{
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < depth; ++i)
    {
        const MaskAction action = commands[i].state.maskAction;
        if (action == MaskAction::Enter)
        {
            open.push_back(i);
        }
        else if (action == MaskAction::Leave && !open.empty())
        {
            open.pop_back();
        }
    }
    return open;
}

} // namespace

Backdrop::Backdrop() = default;
Backdrop::~Backdrop() = default;

void Backdrop::Forget()
{
    // The target waits in the pool of temporary ones for the next copy, or for the passes of a frame: making one
    // clears its memory, which takes longer than drawing into it.
    RenderTarget::ReleaseTemporary(std::move(target));
    held = false;
    kept.Invalidate();
    ForgetBase();
}

void Backdrop::ForgetBase()
{
    RenderTarget::ReleaseTemporary(std::move(base));
    baseKept.Invalidate();
}

bool Backdrop::Mend(std::span<const DrawCommand> commands)
{
    // A drawing that came or went below the copy, as an item that blinks, moves where it ends by as many.
    const std::ptrdiff_t moved = std::ssize(commands) - std::exchange(lastCount, std::ssize(commands));
    if (Mend(*target, kept, commands, moved))
    {
        // The copy from before is kept as fresh, so that it is ready at once, as a window's shade goes.
        if (base && !Mend(*base, baseKept, commands, moved))
        {
            ForgetBase();
        }
        return true;
    }
    // What changed lies in the layers that were painted over the copy, as the shade behind a window that closes:
    // the copy from before them takes its place.
    if (!base || !Mend(*base, baseKept, commands, moved))
    {
        return false;
    }
    RenderTarget::ReleaseTemporary(std::move(target));
    target = std::move(base);
    kept = baseKept;
    baseKept.Invalidate();
    return true;
}

bool Backdrop::Mend(RenderTarget& copy, DamageTracker& tracker, std::span<const DrawCommand> commands,
                    std::ptrdiff_t moved)
{
    const PixelBox& area = copy.Area();
    const auto depth = static_cast<std::ptrdiff_t>(tracker.LastCount());
    std::size_t best = 0;
    std::int64_t least = INT64_MAX;
    for (const std::ptrdiff_t candidate : {depth, depth + moved})
    {
        const auto count = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(candidate, 0, std::ssize(commands)));
        if (const std::int64_t pixels = AreaOf(tracker.Differences(commands.first(count), area)); pixels < least)
        {
            best = count;
            least = pixels;
        }
    }
    const std::span lower = commands.first(best);
    const std::span boxes = tracker.Update(lower, area);
    if (AreaOf(boxes) * MendedShareDivisor > area.Area())
    {
        return false;
    }
    for (const PixelBox& box : boxes)
    {
        Painter::Get().Repaint(copy, box, lower);
    }
    return true;
}

bool Backdrop::Take(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                    DamageTracker& lastFrame)
{
    const PixelBox& area = picture.Area();
    const std::size_t depth = lastFrame.DepthBelowChange(commands, area.Area() / LargeShareDivisor);
    if (held && depth <= kept.LastCount())
    {
        return false;
    }

    // It pays when the boxes are a good part of the picture, and the layers more than one over each of their pixels.
    const std::int64_t damaged = AreaOf(boxes);
    const std::span lower = commands.first(depth);
    if (depth == 0 || depth == commands.size() || damaged * 4 < area.Area() || Coverage(lower, boxes) < 2 * damaged)
    {
        return false;
    }

    if (!target || target->Area() != area)
    {
        RenderTarget::ReleaseTemporary(std::move(target));
        target = RenderTarget::GetTemporary(picture.Width(), picture.Height());
    }
    // As when a window comes over a scene, the picture of the frame before mostly shows the lower layers already: the
    // copy is taken of it and mended where it differs. Otherwise it is drawn anew, unless one is held already.
    const std::span differences = lastFrame.Differences(lower, area);
    const bool mendable = AreaOf(differences) * MendedShareDivisor <= area.Area();
    if (held && !mendable)
    {
        Deepen(commands, depth);
        return true;
    }
    if (mendable)
    {
        target->CopyFrom(picture, area);
        for (const PixelBox& box : differences)
        {
            Painter::Get().Repaint(*target, box, lower);
        }
        stale.assign(differences.begin(), differences.end());
        fromPicture = true;
    }
    else
    {
        Painter::Get().Repaint(*target, area, lower);
    }
    kept.Invalidate();
    kept.Update(lower, area);
    lastCount = std::ssize(commands);
    held = true;
    ForgetBase();
    return true;
}

void Backdrop::Deepen(std::span<const DrawCommand> commands, std::size_t depth)
{
    // The picture hides the layers that have come to rest over the copy, as a window below one that opens, or the
    // shade behind a window once it is on. They are painted over the copy once rather than in every frame after, and
    // the copy from before them is kept for when they change again.
    const PixelBox& area = target->Area();
    if (!base)
    {
        base = RenderTarget::GetTemporary(target->Width(), target->Height());
        base->CopyFrom(*target, area);
        baseKept = kept;
    }
    Painter::Get().PaintOver(*target, area, Between(commands, kept.LastCount(), depth));
    kept.Invalidate();
    kept.Update(commands.first(depth), area);
    lastCount = std::ssize(commands);
}

std::span<const DrawCommand> Backdrop::Upper(std::span<const DrawCommand> commands)
{
    return Between(commands, kept.LastCount(), commands.size());
}

std::span<const DrawCommand> Backdrop::Between(std::span<const DrawCommand> commands, std::size_t from, std::size_t to)
{
    to = std::min(to, commands.size());
    from = std::min(from, to);
    const std::span part = commands.subspan(from, to - from);
    const std::vector<std::size_t> openMasks = MasksOpenAfter(commands, from);
    if (openMasks.empty())
    {
        return part;
    }
    upper.clear();
    for (const std::size_t enter : openMasks)
    {
        upper.push_back(commands[enter]);
    }
    upper.insert(upper.end(), part.begin(), part.end());
    return upper;
}

int Backdrop::Repaint(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                      DamageTracker& lastFrame)
{
    // With nothing left above it, the copy is not worth mending for small boxes.
    const bool idle = kept.LastCount() >= commands.size() && AreaOf(boxes) * 4 < picture.Area().Area();
    if (held && (idle || target->Area() != picture.Area() || !Mend(commands)))
    {
        Forget();
    }
    // A copy taken deeper replaces one held, as when a window opens over another or a scene comes to rest.
    Take(picture, boxes, commands, lastFrame);

    Painter& painter = Painter::Get();
    int drawCalls = 0;
    const std::span above = held ? Upper(commands) : commands;
    for (const PixelBox& box : boxes)
    {
        if (!held)
        {
            drawCalls += painter.Repaint(picture, box, commands);
            continue;
        }
        if (std::ranges::any_of(above, [&box](const DrawCommand& command) { return command.Hides(box); }))
        {
            drawCalls += painter.Repaint(picture, box, above);
            continue;
        }
        // Just taken from the picture, the copy differs from it only where it was mended; and what an opaque drawing
        // above covers needs none of it.
        const PixelBox covered = LargestOpaque(above, box);
        for (const PixelBox& part : fromPicture ? std::span<const PixelBox>(stale) : std::span(&box, 1))
        {
            const PixelBox copied = part.Intersection(box);
            const auto copy = [&](const PixelBox& piece) {
                if (!piece.IsEmpty())
                {
                    picture.CopyFrom(*target, piece);
                    ++drawCalls;
                }
            };
            if (copied.Intersection(covered).Area() >= CutCopyWorth)
            {
                copied.ForEachPartOutside(covered, copy);
            }
            else
            {
                copy(copied);
            }
        }
        drawCalls += painter.PaintOver(picture, box, above);
    }
    fromPicture = false;
    return drawCalls;
}

} // namespace Platform
