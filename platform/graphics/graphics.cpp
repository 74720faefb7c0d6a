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
        Fit(picture, width, height);
        if (recorder.Passes().empty())
        {
            PaintDamage();
        }
        else
        {
            Fit(scratch, width, height);
            PaintWithPasses();
        }
        return statistics.redrawnPixels > 0;
    }

    void Invalidate()
    {
        damage.Invalidate();
        backdrop.Forget();
    }

    std::vector<ScreenFill> fills;
    std::unique_ptr<RenderTarget> picture;
    DamageTracker damage;
    DrawStatistics statistics;

private:
    static void Fit(std::unique_ptr<RenderTarget>& target, int width, int height)
    {
        if (!target || target->Width() != width || target->Height() != height)
        {
            target = std::make_unique<RenderTarget>(width, height);
        }
    }

    void PaintDamage()
    {
        const std::span commands = recorder.Commands();
        const std::size_t unchanged = damage.Unchanged(commands, picture->Area());
        const Backdrop::Steadiness steadiness{
            .steady = std::min(unchanged, std::exchange(lastUnchanged, unchanged)),
            .shown = unchanged == damage.LastCount() ? unchanged : SIZE_MAX,
        };
        const std::span boxes = damage.Update(commands, picture->Area());
        if (boxes.empty())
        {
            return;
        }
        statistics.drawCalls += backdrop.Repaint(*picture, boxes, commands, steadiness);
        statistics.copiedLayers = static_cast<int>(backdrop.Depth());
        for (const PixelBox& box : boxes)
        {
            statistics.redrawnPixels += box.Area();
        }
    }

    void PaintWithPasses()
    {
        damage.Invalidate();
        backdrop.Forget();
        const PixelBox area = picture->Area();
        const std::span commands = recorder.Commands();
        Painter& painter = Painter::Get();
        painter.Repaint(*picture, area, {});
        std::size_t drawn = 0;
        for (const auto& [pass, commandCount] : recorder.Passes())
        {
            statistics.drawCalls += painter.PaintOver(*picture, area, commands.subspan(drawn, commandCount - drawn));
            drawn = commandCount;
            std::swap(picture, scratch);
            Guarded([&] { pass->Render(*scratch->GetTexture(), *picture); });
        }
        statistics.drawCalls += painter.PaintOver(*picture, area, commands.subspan(drawn));
        statistics.redrawnPixels = area.Area();
    }

    FrameRecorder recorder;
    Backdrop backdrop;
    std::size_t lastUnchanged = 0;
    std::unique_ptr<RenderTarget> scratch;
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
    Draw(ScaledSide(Screen::Width(), scale), ScaledSide(Screen::Height(), scale));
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
