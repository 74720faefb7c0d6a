#include "platform/graphics/gpu/warm_up.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/time/clock.h"

namespace Platform
{
namespace
{

/// The stand-ins' sides, a power of two or not: a driver tells textures apart by their kind, not by their size, and
/// may hold what it last drew with for a while after it has been deleted.
constexpr int PowerOfTwoSide = 16;
constexpr int OtherSide = 12;
constexpr int PictureSide = 16;

/// What tells one state from another.
struct StateKey
{
    std::uint64_t material;
    std::optional<WarmUpTexture> texture;
    bool blend;
    MaskAction maskAction;
    std::uint8_t maskDepth;

    bool operator==(const StateKey&) const = default;
};

struct Listed
{
    WarmUpDraw draw;
    StateKey key;
};

/// Shared with the thread that a warm-up aside draws on.
struct Lists
{
    std::mutex mutex;
    std::vector<Listed> pending;
    /// Kept without their materials, which may go.
    std::vector<StateKey> drawn;
    /// Whether the copy into the window has been made once. Only the thread that has the GPU reads it.
    bool copiedIntoWindow = false;
};

/// Between `RunAside` and `EndAside`. Only the main thread reads it.
bool asideWanted = false;
/// From a lend until the thread that it lent to finds no more to draw; a lend taken back before then leaves it set, so
/// it counts only while the context is lent (`DrawingAside`).
std::atomic<bool> drawingAside = false;
/// Between `HoldFrames` and `ShowFrames`. Only the main thread reads it.
bool holdingFrames = false;
/// While frames are held and nothing is drawn aside, one in this many seconds is drawn, so that what changes on the
/// screen below, as a window that opens over it, still shows, and its animation still moves now and then.
constexpr double HeldFramePeriod = 0.1;
/// When the next held frame is drawn. Only the main thread reads it.
double nextHeldFrame = 0;

Lists& GetLists()
{
    static auto& lists = *new Lists;
    return lists;
}

std::shared_ptr<Texture> MakeTexture(const WarmUpTexture& kind)
{
    const int width = kind.widthIsPowerOfTwo ? PowerOfTwoSide : OtherSide;
    const int height = kind.heightIsPowerOfTwo ? PowerOfTwoSide : OtherSide;
    auto texture = std::make_shared<Texture>(width, height, kind.format, kind.smallerCopies);
    // Each a texture of its own, as the large pictures of its kind are.
    texture->KeepApart();
    texture->LoadRawPixels(std::vector<std::uint8_t>(Texture::RawSize(width, height, kind.format), 255));
    texture->SetFilter(kind.filter);
    texture->SetWrap(kind.wrap);
    return texture;
}

/// Whether it drew the state whole, rather than end at `stop` between its drawings, each of which may take a driver a
/// while: the state is then drawn again in full later.
bool DrawOnce(RenderTarget& picture, const Listed& listed, const Texture& texture, const std::atomic<bool>& stop)
{
    const WarmUpDraw& draw = listed.draw;
    const Material& material = draw.material ? *draw.material : *Material::Default();
    // A drawing that covers little of the picture is always blended, and a large one that lets it through too.
    const bool large = !draw.blend || !draw.texture;
    const float side = large ? static_cast<float>(PictureSide) : 1.0f;
    const std::uint8_t opacity = draw.blend && large ? 128 : 255;
    const auto paint = [&](const Rect& uv) {
        Mesh quad;
        quad.AddQuad({0, 0, side, side}, uv, {255, 255, 255, 255});
        const PixelBox bounds{0, 0, static_cast<int>(side), static_cast<int>(side)};
        const DrawCommand command{.state = {.material = listed.key.material,
                                            .tint = {255, 255, 255, opacity},
                                            .bounds = bounds,
                                            .clip = picture.Area(),
                                            .maskDepth = draw.maskDepth,
                                            .maskAction = draw.maskAction},
                                  .mesh = &quad,
                                  .texture = &texture,
                                  .material = &material};
        if (!stop)
        {
            Painter::Get().PaintOver(picture, picture.Area(), {&command, 1});
        }
    };
    // The whole texture shrunk reads its smaller copies; a part of it at its size reads only its finest level, which
    // is another state for a driver, and one whose texels' centres lie on the pixels' reads the nearest texel, which
    // is a third.
    paint({0, 0, 1, 1});
    if (draw.texture && texture.Filter() != FilterMode::Point)
    {
        const Vector2 texel(1.0f / static_cast<float>(texture.Width()), 1.0f / static_cast<float>(texture.Height()));
        paint({texel.x / 2, texel.y / 2, side * texel.x, side * texel.y});
        paint({0, 0, side * texel.x, side * texel.y});
    }
    return !stop;
}

/// A driver may generate code for the copy of the picture into the window too, as for a drawing. The first is made
/// from a stand-in of the picture's kind into a corner of the window's back buffer, which every frame shown replaces
/// whole.
void CopyIntoWindowOnce(Lists& lists)
{
    if (std::exchange(lists.copiedIntoWindow, true) || !GlContext::OnDisplay())
    {
        return;
    }
    const RenderTarget standIn(StandInSide(Screen::Width()), StandInSide(Screen::Height()));
    standIn.CopyToWindow(standIn.Area(), standIn.Area());
}

/// Until none is left, or until `stop`, after the drawing under way then. `busy`, when given, is cleared as the list is
/// found empty, under its lock: a state listed after that finds it clear and is drawn by a lend of its own.
void DrawPending(const std::atomic<bool>& stop, std::atomic<bool>* busy = nullptr)
{
    Lists& lists = GetLists();
    CopyIntoWindowOnce(lists);
    std::optional<RenderTarget> picture;
    // One texture of each kind, which is uploaded, and so has its smaller copies made, once.
    std::vector<std::pair<WarmUpTexture, std::shared_ptr<Texture>>> textures;
    while (!stop)
    {
        std::unique_lock lock(lists.mutex);
        if (lists.pending.empty())
        {
            if (busy)
            {
                *busy = false;
            }
            return;
        }
        // It stays listed until it is drawn, for `Pending`; what is listed meanwhile goes after it.
        const Listed listed = lists.pending.front();
        lock.unlock();

        if (!picture)
        {
            picture.emplace(PictureSide, PictureSide);
        }
        std::shared_ptr<Texture> texture = Texture::White();
        if (const std::optional<WarmUpTexture>& kind = listed.draw.texture)
        {
            auto made = std::ranges::find(textures, *kind, &decltype(textures)::value_type::first);
            if (made == textures.end())
            {
                made = textures.emplace(textures.end(), *kind, MakeTexture(*kind));
            }
            texture = made->second;
        }
        if (!DrawOnce(*picture, listed, *texture, stop))
        {
            return;
        }
        lock.lock();
        lists.pending.erase(lists.pending.begin());
        lists.drawn.push_back(listed.key);
    }
}

} // namespace

int StandInSide(int side)
{
    return std::has_single_bit(static_cast<unsigned>(side)) ? 16 : 12;
}

void RendererWarmUp::Add(WarmUpDraw draw)
{
    Lists& lists = GetLists();
    const Material& material = draw.material ? *draw.material : *Material::Default();
    const StateKey key{material.StateHash(), draw.texture, draw.blend, draw.maskAction, draw.maskDepth};
    const std::scoped_lock lock(lists.mutex);
    if (std::ranges::find(lists.pending, key, &Listed::key) == lists.pending.end() &&
        std::ranges::find(lists.drawn, key) == lists.drawn.end())
    {
        lists.pending.push_back({std::move(draw), key});
    }
}

std::size_t RendererWarmUp::Pending()
{
    Lists& lists = GetLists();
    const std::scoped_lock lock(lists.mutex);
    return lists.pending.size();
}

void RendererWarmUp::Run()
{
    if (Pending() > 0 && GlContext::Ensure())
    {
        DrawPending(std::atomic<bool>(false));
    }
}

void RendererWarmUp::EndAside()
{
    asideWanted = false;
    holdingFrames = false;
    GlContext::TakeBack();
}

void RendererWarmUp::RunAside()
{
    asideWanted = true;
    ResumeAside();
}

namespace
{

/// Whether a thread that the context is lent to still draws what is listed. Only the main thread asks.
bool DrawingAside()
{
    return drawingAside && GlContext::IsLent();
}

} // namespace

void RendererWarmUp::ResumeAside()
{
    if (!asideWanted || DrawingAside() || Pending() == 0)
    {
        return;
    }
    // Over a lend whose work is over, which the lend takes back first.
    drawingAside = true;
    GlContext::Lend([](const std::atomic<bool>& stop) { DrawPending(stop, &drawingAside); });
    if (!GlContext::IsLent())
    {
        drawingAside = false;
    }
}

void RendererWarmUp::HoldFrames()
{
    holdingFrames = true;
    nextHeldFrame = Clock::HardwareSeconds() + HeldFramePeriod;
}

void RendererWarmUp::ShowFrames()
{
    holdingFrames = false;
}

bool RendererWarmUp::HoldsFrame()
{
    if (!holdingFrames)
    {
        return false;
    }
    // As after a texture that went while the screen after loads.
    ResumeAside();
    if (DrawingAside())
    {
        return true;
    }
    const double now = Clock::HardwareSeconds();
    if (now < nextHeldFrame)
    {
        return true;
    }
    nextHeldFrame = now + HeldFramePeriod;
    return false;
}

} // namespace Platform
