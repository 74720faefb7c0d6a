#include "platform/graphics/gpu/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/screen_changes.h"
#include "platform/graphics/gpu/backdrop.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/graphics/post_pass.h"
#include "platform/graphics/render/damage_tracker.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"

namespace Platform
{
namespace
{

/// How many frames a screenshot waits for a started pass to finish its picture.
constexpr int MaxFramesOfAStartedPass = 16;

/// After this many frames in a row that drew nothing, a second at 60 a second, the picture lets go of the copy of its
/// lower layers and the pool of temporary targets empties: a screen at rest holds no picture but its own. The next
/// window that opens takes them anew.
constexpr int RestingFramesBeforeLettingGo = 60;

struct ScreenFill
{
    Color32 color;
    std::shared_ptr<Material> material;
};

/// Keeps the picture between frames and redraws the parts of it that change.
class Compositor
{
public:
    /// It is never destroyed: at exit the GL driver may be gone already.
    static Compositor& Get()
    {
        static auto& compositor = *new Compositor;
        return compositor;
    }

    /// Whether nothing was marked as changed since the last recording, of a picture of this size, which no pass
    /// draws over: then that recording stands, and the frame needs neither recording nor the GPU.
    bool Unchanged(int width, int height) const
    {
        return recorded == Marks::Now() && recorder.Passes().empty() && !scratch && !lastPassPicture && picture &&
               picture->Width() == width && picture->Height() == height;
    }

    void Record(int width, int height)
    {
        // Taken first: what changes while the frame is recorded, as a mesh that its drawable rebuilds, is recorded
        // again in the next frame.
        recorded = Marks::Now();
        recorder.Record(width, height);
        for (const ScreenFill& fill : fills)
        {
            recorder.Fill(fill.color, fill.material.get());
        }
        statistics = {.items = static_cast<int>(recorder.Commands().size()), .recorded = true};
    }

    /// Whether the frame just recorded leaves the picture as it is, and so needs no GPU.
    bool Rests(int width, int height)
    {
        return recorder.Passes().empty() && !scratch && !lastPassPicture && picture && picture->Width() == width &&
               picture->Height() == height && damage.Differences(recorder.Commands(), picture->Area()).empty();
    }

    /// Draws the frame just recorded.
    bool Paint(int width, int height)
    {
        Painter& painter = Painter::Get();
        painter.TakeFilledPixels();
        Fit(picture, width, height);
        if (recorder.Passes().empty())
        {
            // What a kept pass left is painted over now. The passes' pictures go back to the pool of temporary
            // targets, where the copy below a window that follows takes one, and the next pass takes them again.
            kept.passes.clear();
            started = nullptr;
            finished = false;
            sourceHeld = false;
            lastPass = nullptr;
            RenderTarget::ReleaseTemporary(std::move(scratch));
            RenderTarget::ReleaseTemporary(std::move(lastPassPicture));
            PaintDamage();
        }
        else
        {
            PaintWithPasses();
            lastPass = recorder.Passes().back().pass;
        }
        statistics.filledPixels = painter.TakeFilledPixels();
        return statistics.redrawnPixels > 0;
    }

    bool HasStartedPass() const { return started != nullptr; }

    /// A frame that was not recorded draws nothing.
    void Skip() { statistics = {.items = statistics.items}; }

    /// Counts the frames in a row that had nothing to draw, and lets go of what only a frame that draws would use. A
    /// frame that was dropped, as while a warm-up holds the frames, is not at rest.
    void CountRest(bool drew)
    {
        if (drew || std::exchange(dropped, false))
        {
            restingFrames = 0;
        }
        else if (++restingFrames == RestingFramesBeforeLettingGo)
        {
            backdrop.Forget();
            RenderTarget::EmptyPool();
        }
    }

    /// The frame just recorded was not drawn, so the next one is recorded again.
    void Drop()
    {
        recorded = {};
        dropped = true;
    }

    void Invalidate()
    {
        recorded = {};
        damage.Invalidate();
        backdrop.Forget();
        kept.passes.clear();
        started = nullptr;
        finished = false;
        sourceHeld = false;
    }

    std::vector<ScreenFill> fills;
    std::unique_ptr<RenderTarget> picture;
    DamageTracker damage;
    /// The damage as the frame before left it, which the backdrop compares with.
    DamageTracker lastFrame;
    DrawStatistics statistics;
    /// Frames in a row that had nothing to draw.
    int restingFrames = 0;
    bool dropped = false;

private:
    /// What marks the changes that a picture may show.
    struct Marks
    {
        std::uint64_t screen = 0;
        std::uint64_t motion = 0;
        std::uint64_t structure = 0;

        static Marks Now() { return {ScreenChanges::Count(), Node::MotionVersion(), Node::StructureVersion()}; }
        bool operator==(const Marks&) const = default;
    };

    static void Fit(std::unique_ptr<RenderTarget>& target, int width, int height)
    {
        if (!target || target->Width() != width || target->Height() != height)
        {
            target = std::make_unique<RenderTarget>(width, height);
        }
    }

    static void FitFromPool(std::unique_ptr<RenderTarget>& target, int width, int height)
    {
        if (!target || target->Width() != width || target->Height() != height)
        {
            RenderTarget::ReleaseTemporary(std::move(target));
            target = RenderTarget::GetTemporary(width, height);
        }
    }

    void PaintDamage()
    {
        const std::span commands = recorder.Commands();
        // Assigned, not copied, so that a frame at rest allocates nothing once the vectors have grown.
        lastFrame = damage;
        const std::span boxes = damage.Update(commands, picture->Area());
        if (boxes.empty())
        {
            return;
        }
        statistics.drawCalls += backdrop.Repaint(*picture, boxes, commands, lastFrame);
        statistics.copiedLayers = static_cast<int>(backdrop.Depth());
        for (const PixelBox& box : boxes)
        {
            statistics.redrawnPixels += box.Area();
        }
    }

    void PaintWithPasses()
    {
        const PixelBox area = picture->Area();
        const std::span commands = recorder.Commands();
        const std::size_t below = recorder.Passes().back().commandCount;
        // As when a blur comes on behind a window that opens over a screen at rest.
        const bool showsBelow = damage.Shows(commands.first(below), area);
        damage.Invalidate();
        backdrop.Forget();
        PostPass* const last = recorder.Passes().back().pass;
        if (KeepsLastPass(commands.first(below), area) && GoOnWithLastPass(last, commands.subspan(below), area))
        {
            return;
        }
        started = nullptr;
        finished = false;
        // A pass may spread its work as it comes on with new drawings over it, as a blur behind a window that opens:
        // those are drawn in full in the frames after anyway. Over drawings that stay, and once it was on in the frame
        // before (lest a picture that changes below it keep it from ever showing), it draws its picture at once.
        const bool comesWithNewDrawings = commands.size() != damage.LastCount();
        const bool mayStart = last != lastPass && comesWithNewDrawings && AllSteady();
        // What lies under a drawing that hides the whole picture is not seen, nor are the passes that ran on it.
        std::size_t start = 0;
        for (std::size_t i = below; i-- > 0;)
        {
            if (commands[i].Hides(area))
            {
                start = i;
                break;
            }
        }
        MakeSourceKey(current, commands.first(below), start, area);
        if (!sourceHeld || current != source)
        {
            PaintBelowLastPass(commands, start, showsBelow);
        }
        if (mayStart)
        {
            Guarded([&] { started = last->Start(*scratch->GetTexture()) ? last : nullptr; });
        }
        if (started)
        {
            picture->CopyFrom(*scratch, area);
        }
        else
        {
            Guarded([&] { last->Render(*scratch->GetTexture(), *picture); });
        }
        RememberLastPass(commands.first(below), start, area);
        statistics.drawCalls += Painter::Get().PaintOver(*picture, area, commands.subspan(below));
        statistics.redrawnPixels = area.Area();
    }

    /// Draws what lies below the last pass, with the passes before it, and leaves it in the scratch target.
    void PaintBelowLastPass(std::span<const DrawCommand> commands, std::size_t start, bool showsBelow)
    {
        const PixelBox area = picture->Area();
        const std::size_t below = recorder.Passes().back().commandCount;
        Painter& painter = Painter::Get();
        const std::span passes = recorder.Passes();
        std::size_t drawn = start;
        bool painted = false;
        for (std::size_t i = 0; i < passes.size(); ++i)
        {
            const auto& [pass, commandCount] = passes[i];
            if (commandCount <= start)
            {
                continue;
            }
            // The first pass that is seen may take the picture as it stands, when that shows what lies below it.
            if (painted || !showsBelow || commandCount != below)
            {
                if (!painted)
                {
                    painter.Repaint(*picture, area, {});
                }
                statistics.drawCalls +=
                    painter.PaintOver(*picture, area, commands.subspan(drawn, commandCount - drawn));
            }
            painted = true;
            drawn = commandCount;
            FitFromPool(scratch, area.Width(), area.Height());
            std::swap(picture, scratch);
            if (i + 1 < passes.size())
            {
                Guarded([&] { pass->Render(*scratch->GetTexture(), *picture); });
            }
        }
    }

    /// In a frame whose passes, and what lies below the last of them, are as they were.
    bool GoOnWithLastPass(PostPass* last, std::span<const DrawCommand> commands, const PixelBox& area)
    {
        if (!started)
        {
            PaintAboveLastPass(*lastPassPicture, commands, area);
            return true;
        }
        // A finished picture is shown in the frame after, so that no frame both finishes it and draws the whole
        // screen over it.
        if (started == last && finished)
        {
            started = nullptr;
            finished = false;
            above.Invalidate();
            PaintAboveLastPass(*lastPassPicture, commands, area);
            return true;
        }
        PostPass::Progress progress = PostPass::Progress::Lost;
        if (started == last)
        {
            Guarded([&] { progress = last->Continue(*lastPassPicture); });
        }
        if (progress == PostPass::Progress::Lost)
        {
            return false;
        }
        finished = progress == PostPass::Progress::Done;
        // Until then the screen shows what lies below the pass, as without it.
        PaintAboveLastPass(*scratch, commands, area);
        return true;
    }

    bool AllSteady() const
    {
        return std::ranges::all_of(recorder.Passes(), [](const auto& point) { return point.pass->SteadyKey() != 0; });
    }

    /// The passes and what lies below the last of them, when every pass is steady.
    struct PassKey
    {
        std::vector<std::pair<const PostPass*, std::uint64_t>> passes;
        std::vector<DrawState> below;
        PixelBox area;

        bool operator==(const PassKey&) const = default;
    };

    void MakePassKey(PassKey& key, std::span<const DrawCommand> below, const PixelBox& area) const
    {
        key.area = area;
        key.passes.clear();
        for (const auto& point : recorder.Passes())
        {
            key.passes.emplace_back(point.pass, point.pass->SteadyKey());
        }
        key.below.resize(below.size());
        std::ranges::transform(below, key.below.begin(), &DrawCommand::state);
    }

    /// Of what the last pass takes as its source: what lies below it, and the passes before it that are seen.
    void MakeSourceKey(PassKey& key, std::span<const DrawCommand> below, std::size_t start, const PixelBox& area) const
    {
        key.area = area;
        key.passes.clear();
        for (const auto& point : recorder.Passes().first(recorder.Passes().size() - 1))
        {
            if (point.commandCount > start)
            {
                key.passes.emplace_back(point.pass, point.pass->SteadyKey());
            }
        }
        key.below.resize(below.size());
        std::ranges::transform(below, key.below.begin(), &DrawCommand::state);
    }

    bool KeepsLastPass(std::span<const DrawCommand> below, const PixelBox& area)
    {
        if (!lastPassPicture || kept.passes.empty())
        {
            return false;
        }
        MakePassKey(current, below, area);
        return current == kept;
    }

    /// After the last pass ran or started: the scratch target holds its source, and the last pass's target its
    /// picture unless it only started.
    void RememberLastPass(std::span<const DrawCommand> below, std::size_t start, const PixelBox& area)
    {
        MakeSourceKey(source, below, start, area);
        sourceHeld = std::ranges::all_of(source.passes, [](const auto& entry) { return entry.second != 0; });
        if (!AllSteady())
        {
            kept.passes.clear();
            return;
        }
        MakePassKey(kept, below, area);
        FitFromPool(lastPassPicture, area.Width(), area.Height());
        if (!started)
        {
            lastPassPicture->CopyFrom(*picture, area);
        }
        above.Invalidate();
        above.Update(recorder.Commands().subspan(below.size()), area);
    }

    /// Over the kept picture of what lies below, in the boxes where what follows the last pass has changed.
    void PaintAboveLastPass(const RenderTarget& base, std::span<const DrawCommand> commands, const PixelBox& area)
    {
        for (const PixelBox& box : above.Update(commands, area))
        {
            picture->CopyFrom(base, box);
            statistics.drawCalls += Painter::Get().PaintOver(*picture, box, commands);
            statistics.redrawnPixels += box.Area();
        }
    }

    FrameRecorder recorder;
    Marks recorded;
    Backdrop backdrop;
    /// What the last pass took as its source, while a pass runs.
    std::unique_ptr<RenderTarget> scratch;
    std::unique_ptr<RenderTarget> lastPassPicture;
    PassKey kept;
    PassKey current;
    PassKey source; ///< Of what the scratch target holds, while `sourceHeld`.
    bool sourceHeld = false;
    DamageTracker above; ///< Of what is drawn after the kept pass.
    /// The last pass of the frame before, and that pass while it makes its picture over frames, until the frame after
    /// it `finished` it.
    const PostPass* lastPass = nullptr;
    PostPass* started = nullptr;
    bool finished = false;
};

int ScaledSide(int side, float scale)
{
    return std::clamp(static_cast<int>(std::lround(side * scale)), 1, MaxImageSide);
}

} // namespace

void Graphics::FillScreen(Color color, std::shared_ptr<Material> material)
{
    Compositor::Get().fills.push_back({color, std::move(material)});
    ScreenChanges::Mark();
}

void Graphics::Install()
{
    const auto forgetFills = [] {
        std::vector<ScreenFill>& fills = Compositor::Get().fills;
        if (!fills.empty())
        {
            fills.clear();
            ScreenChanges::Mark();
        }
    };
    forgetFills();
    Frame::On(FramePhase::Begin).AddListener(forgetFills);
}

namespace
{

/// Draws the frame unless nothing changed. `forShot` draws it also while the warm-up holds frames: a shot is of the
/// frame it is taken in, not the last that the hold let through, or none before the first.
bool DrawFrame(Compositor& compositor, int width, int height, bool forShot)
{
    if (compositor.Unchanged(width, height))
    {
        compositor.Skip();
        RendererWarmUp::ResumeAside();
        return false;
    }
    compositor.Record(width, height);
    // A frame at rest leaves the GPU to a warm-up aside, which may take a while over a state, and lets one go on; a
    // frame that it holds is not drawn.
    if (!forShot && RendererWarmUp::HoldsFrame())
    {
        compositor.Drop();
        RendererWarmUp::ResumeAside();
        return false;
    }
    if (GlContext::IsLent() && compositor.Rests(width, height))
    {
        RendererWarmUp::ResumeAside();
        return false;
    }
    if (!GlContext::Ensure())
    {
        compositor.Drop();
        return false;
    }
    const bool drew = compositor.Paint(width, height);
    if (!drew)
    {
        RendererWarmUp::ResumeAside();
    }
    return drew;
}

bool DrawCounted(int width, int height, bool forShot)
{
    Compositor& compositor = Compositor::Get();
    const bool drew = DrawFrame(compositor, width, height, forShot);
    compositor.CountRest(drew);
    return drew;
}

} // namespace

bool Graphics::Draw(int width, int height)
{
    return DrawCounted(width, height, false);
}

void Graphics::Invalidate()
{
    Compositor::Get().Invalidate();
}

const RenderTarget* Graphics::Picture()
{
    return Compositor::Get().picture.get();
}

std::optional<Bitmap> Graphics::Capture(float scale)
{
    if (!GlContext::Ensure())
    {
        return std::nullopt;
    }
    const int width = ScaledSide(Screen::Width(), scale);
    const int height = ScaledSide(Screen::Height(), scale);
    DrawCounted(width, height, true);
    // A shot shows the picture finished, not a frame in which a pass is still making it.
    for (int frame = 0; frame < MaxFramesOfAStartedPass && Compositor::Get().HasStartedPass(); ++frame)
    {
        DrawCounted(width, height, true);
    }
    return ReadPicture();
}

std::optional<Bitmap> Graphics::ReadPicture()
{
    // A draw that found nothing to redraw lent the GPU to a warm-up aside; the pixels are read with it back here.
    const RenderTarget* picture = Picture();
    if (!picture || !GlContext::Ensure())
    {
        return std::nullopt;
    }
    return picture->Read();
}

bool Graphics::CaptureToPng(const std::filesystem::path& file, float scale)
{
    const std::optional<Bitmap> bitmap = Capture(scale);
    if (bitmap && !SavePng(*bitmap, file))
    {
        Console::Error("Can't write the screenshot '" + file.string() + "'");
        return false;
    }
    return bitmap.has_value();
}

DrawStatistics Graphics::Statistics()
{
    return Compositor::Get().statistics;
}

} // namespace Platform
