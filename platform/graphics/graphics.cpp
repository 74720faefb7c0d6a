#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/console.h"
#include "platform/graphics/gpu/backdrop.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/material.h"
#include "platform/graphics/post_pass.h"
#include "platform/graphics/render/damage_tracker.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/objects/frame.h"

namespace Platform
{
namespace
{

/// Two seconds at sixty frames a second.
constexpr int KeepPassPicturesFrames = 120;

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

    bool Draw(int width, int height)
    {
        recorder.Record(width, height);
        for (const ScreenFill& fill : fills)
        {
            recorder.Fill(fill.color, fill.material.get());
        }
        statistics = {.items = static_cast<int>(recorder.Commands().size())};
        Painter& painter = Painter::Get();
        painter.TakeFilledPixels();
        Fit(picture, width, height);
        if (recorder.Passes().empty())
        {
            // What a kept pass left is painted over now. The passes' pictures are given up a while after the last
            // pass, since passes come in runs, as a grey screen followed by a blur.
            kept.passes.clear();
            started = nullptr;
            lastPass = nullptr;
            if (++framesWithoutPasses == KeepPassPicturesFrames)
            {
                scratch.reset();
                lastPassPicture.reset();
            }
            PaintDamage();
        }
        else
        {
            framesWithoutPasses = 0;
            PaintWithPasses();
            lastPass = recorder.Passes().back().pass;
        }
        statistics.filledPixels = painter.TakeFilledPixels();
        return statistics.redrawnPixels > 0;
    }

    bool HasStartedPass() const { return started != nullptr; }

    void Invalidate()
    {
        damage.Invalidate();
        backdrop.Forget();
        kept.passes.clear();
        started = nullptr;
    }

    std::vector<ScreenFill> fills;
    std::unique_ptr<RenderTarget> picture;
    DamageTracker damage;
    /// The damage as the frame before left it, which the backdrop compares with.
    DamageTracker lastFrame;
    DrawStatistics statistics;

private:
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
        if (KeepsLastPass(commands.first(below), area))
        {
            bool finished = true;
            if (std::exchange(started, nullptr) == last)
            {
                finished = false;
                Guarded([&] { finished = last->Finish(*lastPassPicture); });
                above.Invalidate();
            }
            if (finished)
            {
                PaintAboveLastPass(commands.subspan(below), area);
                return;
            }
        }
        started = nullptr;
        // A pass that was on in the frame before draws its picture at once, lest a picture that changes below it keep
        // it from ever showing.
        const bool mayStart = last != lastPass && std::ranges::all_of(recorder.Passes(), [](const auto& point) {
                                  return point.pass->SteadyKey() != 0;
                              });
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
        Painter& painter = Painter::Get();
        std::size_t drawn = start;
        bool painted = false;
        for (const auto& [pass, commandCount] : recorder.Passes())
        {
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
            if (pass == last && mayStart)
            {
                Guarded([&] { started = pass->Start(*picture->GetTexture()) ? pass : nullptr; });
                if (started)
                {
                    continue;
                }
            }
            FitFromPool(scratch, area.Width(), area.Height());
            std::swap(picture, scratch);
            Guarded([&] { pass->Render(*scratch->GetTexture(), *picture); });
        }
        RememberLastPass(commands.first(below), area);
        statistics.drawCalls += painter.PaintOver(*picture, area, commands.subspan(drawn));
        statistics.redrawnPixels = area.Area();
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

    bool KeepsLastPass(std::span<const DrawCommand> below, const PixelBox& area)
    {
        if (!lastPassPicture || kept.passes.empty())
        {
            return false;
        }
        MakePassKey(current, below, area);
        return current == kept;
    }

    void RememberLastPass(std::span<const DrawCommand> below, const PixelBox& area)
    {
        const bool steady =
            std::ranges::all_of(recorder.Passes(), [](const auto& point) { return point.pass->SteadyKey() != 0; });
        if (!steady)
        {
            kept.passes.clear();
            return;
        }
        MakePassKey(kept, below, area);
        FitFromPool(lastPassPicture, area.Width(), area.Height());
        // A started pass fills the kept picture as it finishes.
        if (!started)
        {
            lastPassPicture->CopyFrom(*picture, area);
        }
        above.Invalidate();
        above.Update(recorder.Commands().subspan(below.size()), area);
    }

    /// Over the kept picture of the last pass, in the boxes where what follows it has changed.
    void PaintAboveLastPass(std::span<const DrawCommand> commands, const PixelBox& area)
    {
        for (const PixelBox& box : above.Update(commands, area))
        {
            picture->CopyFrom(*lastPassPicture, box);
            statistics.drawCalls += Painter::Get().PaintOver(*picture, box, commands);
            statistics.redrawnPixels += box.Area();
        }
    }

    FrameRecorder recorder;
    Backdrop backdrop;
    std::unique_ptr<RenderTarget> scratch;
    std::unique_ptr<RenderTarget> lastPassPicture;
    PassKey kept;
    PassKey current;
    DamageTracker above; ///< Of what is drawn after the kept pass.
    /// The last pass of the frame before, and that pass when it started its picture there and finishes it next.
    const PostPass* lastPass = nullptr;
    PostPass* started = nullptr;
    int framesWithoutPasses = 0;
};

int ScaledSide(int side, float scale)
{
    return std::clamp(static_cast<int>(std::lround(side * scale)), 1, MaxImageSide);
}

} // namespace

void Graphics::FillScreen(Color color, std::shared_ptr<Material> material)
{
    Compositor::Get().fills.push_back({color, std::move(material)});
}

void Graphics::Install()
{
    const auto forgetFills = [] { Compositor::Get().fills.clear(); };
    forgetFills();
    Frame::On(FramePhase::Begin).AddListener(forgetFills);
}

bool Graphics::Draw(int width, int height)
{
    return GlContext::Ensure() && Compositor::Get().Draw(width, height);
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
    Draw(width, height);
    // A shot shows the picture finished, not the frame in which a pass only began it.
    if (Compositor::Get().HasStartedPass())
    {
        Draw(width, height);
    }
    return Picture()->Read();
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
