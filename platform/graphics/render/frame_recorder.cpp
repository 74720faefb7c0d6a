/*
 * Turns what cameras and drawables submit into a flat list of commands in pixels. Each camera, and
 * then the overlay, sets a view and a base clip; its drawables call back through the DrawList
 * methods, which push and pop clips and masks and append commands made under the current state.
 * The bottom entry of the clip stack is the view's own area and must stay, since every command
 * reads the top. Post passes are noted as positions in the same list.
 */
#include "platform/graphics/render/frame_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/graphics/camera.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/material.h"
#include "platform/graphics/post_pass.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/math/bounds.h"

namespace Platform
{
namespace
{

/// Far outside any picture, yet small enough for the area of a box to fit an int.
constexpr float FarPixel = 2 * MaxImageSide;

/// What is no number becomes a far pixel too.
int ToPixel(float whole)
{
    // Bounded before the cast, because converting a float beyond int's range is undefined. A NaN
    // fails the comparison and so takes the negative bound.
    return static_cast<int>(whole > -FarPixel ? std::min(whole, FarPixel) : -FarPixel);
}

// Rounds outwards, so that no touched pixel is missed: 1.2 to 3.1 becomes 1 to 4.
PixelBox BoxAround(const Rect& rect)
{
    return {ToPixel(std::floor(rect.x)), ToPixel(std::floor(rect.y)), ToPixel(std::ceil(rect.XMax())),
            ToPixel(std::ceil(rect.YMax()))};
}

// Rounds each edge by itself, so rectangles that share an edge still meet without a gap or an
// overlap: 1.2 to 3.1 becomes 1 to 3.
PixelBox NearestBox(const Rect& rect)
{
    return {ToPixel(std::round(rect.x)), ToPixel(std::round(rect.y)), ToPixel(std::round(rect.XMax())),
            ToPixel(std::round(rect.YMax()))};
}

} // namespace

FrameRecorder::FrameRecorder()
{
    unitSquare.AddQuad({0, 0, 1, 1}, {0, 0, 1, 1});
}

void FrameRecorder::Record(int width, int height)
{
    picture = {0, 0, width, height};
    commands.clear();
    passes.clear();

    cameras.clear();
    for (Camera* camera : Camera::All())
    {
        if (camera->IsActiveAndEnabled())
        {
            // Inserting after equal depths keeps cameras of the same depth in the order of
            // Camera::All(): depths 0, -1, 0 become -1, first 0, second 0.
            cameras.insert(std::ranges::upper_bound(cameras, camera->Depth(), {}, &Camera::Depth), camera);
        }
    }
    for (Camera* camera : cameras)
    {
        RecordCamera(*camera);
    }

    SetView({}, Screen::Area());
    RecordDrawables(nullptr);
}

// Appends to the list of the last Record, whose picture size it uses, so the fill comes after
// every command and pass point already there.
void FrameRecorder::Fill(Color32 color, const Material* material)
{
    SetView({}, Screen::Area());
    FillView(color, material);
}

void FrameRecorder::RecordCamera(Camera& camera)
{
    // Runs before the matrix and the rectangle are read, so that what a callback changes on the
    // camera counts in this frame.
    camera.OnPreCull.InvokeGuarded();
    SetView(camera.WorldToScreenMatrix(), camera.PixelRect());
    if (camera.Clear() == CameraClear::SolidColor)
    {
        FillView(camera.BackgroundColor().WithAlpha(1), nullptr);
    }
    RecordDrawables(&camera);
    for (const auto& component : camera.GetNode().Components())
    {
        if (auto* pass = dynamic_cast<PostPass*>(component.get()); pass && pass->IsActiveAndEnabled())
        {
            // The count is also the index of the first command after the pass: with 12 commands
            // listed so far, the pass comes between commands 11 and 12.
            passes.push_back({pass, commands.size()});
        }
    }
}

void FrameRecorder::RecordDrawables(const Camera* camera)
{
    for (Drawable* drawable : order.For(camera))
    {
        Guarded([&] { drawable->Submit(*this); });
        // What one drawable leaves open must not cut the next.
        while (!clipMasks.empty())
        {
            // Masks are closed before the clips are cut back, because one in the stencil needs its
            // Leave command in the list, while a clip is only an entry on the stack.
            PopMask();
        }
        clips.resize(1);
    }
}

void FrameRecorder::SetView(const Affine& worldToScreen, const Rect& screenArea)
{
    // Depth is dropped, so that a change of it alone is no reason to draw again.
    const Affine screenToPixels{.xAxis = {picture.Width() / Screen::Size().x, 0},
                                .yAxis = {0, picture.Height() / Screen::Size().y},
                                .zScale = 0};
    // The world is taken to the screen first and then scaled: a picture 1080 wide for a screen 540
    // wide gives 2 pixels a unit. The picture's size must be set before this.
    view = screenToPixels * worldToScreen;
    clips.assign(1, NearestBox(BoundsOf(screenToPixels, screenArea)).Intersection(picture));
}

void FrameRecorder::FillView(Color32 color, const Material* material)
{
    const PixelBox area = clips.front();
    if (color.a > 0)
    {
        // Maps the unit square onto whole pixels: an area from 10 with width 300 is filled from 10
        // to 310.
        const Affine stretch{.xAxis = Vector2(area.Width(), 0),
                             .yAxis = Vector2(0, area.Height()),
                             .origin = Vector3(area.left, area.bottom)};
        Append(MakeCommand({.mesh = &unitSquare, .material = material, .tint = color}, stretch));
    }
}

void FrameRecorder::Add(const DrawItem& item)
{
    if (item.tint.a > 0)
    {
        Append(MakeCommand(item, view * item.transform));
    }
}

void FrameRecorder::PushClip(const Rect& worldRect)
{
    // An empty rectangle still takes an entry, so that its PopClip finds a match. Each entry lies
    // within the one below it, so looking at the top alone is enough.
    clips.push_back(worldRect.IsEmpty() ? PixelBox{}
                                        : NearestBox(BoundsOf(view, worldRect)).Intersection(clips.back()));
}

void FrameRecorder::PopClip()
{
    // The view's own clip stays, even after one PopClip too many.
    if (clips.size() > 1)
    {
        clips.pop_back();
    }
}

std::optional<PixelBox> FrameRecorder::RectangleCut(const DrawCommand& command)
{
    const DrawState& state = command.state;
    const Affine& transform = state.transform;
    if (!command.mesh || !command.mesh->IsRectangle() || !command.mesh->IsOpaque() || !command.texture->IsOpaque() ||
        state.material != Material::Default()->StateHash() || transform.xAxis.y != 0 || transform.yAxis.x != 0)
    {
        return std::nullopt;
    }
    // The pixels whose centres the rectangle covers, unless an edge runs through a row or column of centres, where
    // the rasteriser's rule for ties decides.
    const Vector2 a = transform.Apply(command.mesh->Bounds().Min());
    const Vector2 b = transform.Apply(command.mesh->Bounds().Max());
    const std::array edges{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    std::array<int, 4> box{};
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        constexpr float tie = 1.0f / 256;
        // Written as a negation so that a NaN or infinite edge is refused as well.
        if (!(std::abs(edges[i] - std::floor(edges[i]) - 0.5f) > tie))
        {
            return std::nullopt;
        }
        // Edges at 9.7 and 20.3 give 10 and 20: pixels 10 to 19, whose centres run from 10.5 to
        // 19.5.
        box[i] = ToPixel(std::ceil(edges[i] - 0.5f));
    }
    return PixelBox{box[0], box[1], box[2], box[3]};
}

// The shape's tint is not looked at, so a wholly transparent shape still masks. The command is
// made before the mask joins the stack, so its depth counts only the stencil masks around it.
void FrameRecorder::PushMask(const DrawItem& shape)
{
    DrawCommand command = MakeCommand(shape, view * shape.transform);
    // A mask that is an opaque rectangle along the axes cuts as a clip does, without the stencil.
    if (const std::optional<PixelBox> cut = RectangleCut(command))
    {
        clips.push_back(cut->Intersection(clips.back()));
        clipMasks.push_back(true);
        return;
    }
    clipMasks.push_back(false);
    command.opaque = {};
    // Colour plays no part in a mask, so two that differ only in tint compare as equal states.
    command.state.tint = {};
    command.state.maskAction = MaskAction::Enter;
    Append(command);
    // Kept even when Append drops the command for its empty bounds, so that PopMask stays paired.
    masks.push_back(command);
}

void FrameRecorder::PopMask()
{
    if (clipMasks.empty())
    {
        return;
    }
    const bool clip = clipMasks.back();
    clipMasks.pop_back();
    if (clip)
    {
        PopClip();
        return;
    }
    // A copy of the entering command covers the same pixels, whatever has happened to the clips
    // since. For an outermost mask, Enter has depth 0, while its contents and Leave have depth 1.
    DrawCommand command = masks.back();
    masks.pop_back();
    command.state.maskAction = MaskAction::Leave;
    ++command.state.maskDepth;
    Append(command);
}

bool FrameRecorder::IsVisible(const Rect& worldRect) const
{
    // Errs towards true: the box is rounded outwards, and masks in the stencil are not considered.
    return !BoxAround(BoundsOf(view, worldRect)).Intersection(clips.back()).IsEmpty();
}

float FrameRecorder::PixelsPerUnit() const
{
    // The length of one upward unit in pixels, which a rotation of the view leaves unchanged.
    return view.yAxis.Magnitude();
}

DrawCommand FrameRecorder::MakeCommand(const DrawItem& item, const Affine& toPixels) const
{
    if (!item.mesh || item.mesh->IsEmpty())
    {
        // Its bounds are empty, so Append drops it, and its null mesh makes RectangleCut refuse
        // it.
        return {};
    }
    const Material* material = item.material ? item.material : Material::Default().get();
    const Texture* texture = item.texture ? item.texture : material->MainTexture().get();
    if (!texture)
    {
        texture = Texture::White().get();
    }
    const PixelBox bounds = BoxAround(BoundsOf(toPixels, item.mesh->Bounds()));
    const PixelBox& clip = clips.back();
    // The command holds bare pointers, so mesh, texture and material must outlive its use. A clip
    // that cuts nothing is stored as the whole picture, so that moving such a clip leaves the
    // state equal to the last frame's.
    DrawCommand command{.state = {.mesh = item.mesh->CurrentRevision(),
                                  .texture = texture->CurrentRevision(),
                                  .material = material->StateHash(),
                                  .transform = toPixels,
                                  .tint = item.tint,
                                  .bounds = bounds.Intersection(clip),
                                  .clip = clip.Contains(bounds) ? picture : clip,
                                  .maskDepth = static_cast<std::uint8_t>(masks.size())},
                        .mesh = item.mesh,
                        .texture = texture,
                        .material = material};
    // Needs the finished state, as it reads the transform, tint, depth and bounds from it.
    command.opaque = OpaqueBox(command);
    return command;
}

PixelBox FrameRecorder::OpaqueBox(const DrawCommand& command) const
{
    const DrawState& state = command.state;
    const Affine& transform = state.transform;
    const Mesh& mesh = *command.mesh;
    // Inside a mask only what the stencil lets through is drawn; another material may blend as it likes.
    if (state.tint.a != 255 || state.maskDepth > 0 || transform.xAxis.y != 0 || transform.yAxis.x != 0 ||
        state.material != Material::Default()->StateHash() || command.texture->IsCompressed() || !mesh.IsOpaque())
    {
        return {};
    }
    Rect area;
    if (mesh.IsRectangle() && command.texture->IsOpaque())
    {
        area = mesh.Bounds();
    }
    else
    {
        // Found for the texture as it was when the mesh was made: one drawn with another, or changed since, may
        // differ.
        area = mesh.OpaqueArea();
        const Vector2 perUnit = mesh.OpaqueUvPerUnit();
        // UV per unit divided by pixels per unit: 0.01 at 2 pixels a unit is 0.005 a pixel. The
        // sign is dropped because a mirrored mesh samples just as densely.
        const Vector2 uvPerPixel{perUnit.x / std::abs(transform.xAxis.x), perUnit.y / std::abs(transform.yAxis.y)};
        if (area.IsEmpty() || mesh.OpaqueTexture() != state.texture ||
            !command.texture->SamplesNearFinestLevel(uvPerPixel))
        {
            return {};
        }
    }
    // The pixels whose centres lie inside, short of any edge that runs through a centre, where the rasteriser's rule
    // for ties decides.
    constexpr float tie = 1.0f / 256;
    const Vector2 a = transform.Apply(area.Min());
    const Vector2 b = transform.Apply(area.Max());
    // A left edge at 10.3 gives 10, but one at 10.5 gives 11; a right edge at 20.5 gives 20, which
    // leaves pixel 20 out. Unlike RectangleCut, this can shrink at a tie instead of giving up,
    // since a smaller box is still covered.
    const PixelBox box{ToPixel(std::ceil(std::min(a.x, b.x) - 0.5f + tie)),
                       ToPixel(std::ceil(std::min(a.y, b.y) - 0.5f + tie)),
                       ToPixel(std::floor(std::max(a.x, b.x) - 0.5f - tie) + 1),
                       ToPixel(std::floor(std::max(a.y, b.y) - 0.5f - tie) + 1)};
    return box.Intersection(state.bounds);
}

void FrameRecorder::Append(const DrawCommand& command)
{
    // Dropped commands are not counted, so the pass points match the list as it stands.
    if (!command.state.bounds.IsEmpty())
    {
        commands.push_back(command);
    }
}

} // namespace Platform
