#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render/draw_command.h"
#include "platform/graphics/render/draw_order.h"

namespace Platform
{

class Camera;
class PostPass;

/// Asks the cameras and drawables what they show and lists it as commands in pixels, without touching the GPU.
class FrameRecorder final : private DrawList
{
public:
    /// A post pass, and how many commands are drawn before it.
    struct PassPoint
    {
        PostPass* pass;
        std::size_t commandCount;
    };

    FrameRecorder();

    /// Starts a new list with all cameras and the overlay.
    void Record(int width, int height);

    /// Adds a fill of the whole picture.
    void Fill(Color32 color, const Material* material);

    std::span<const DrawCommand> Commands() const { return commands; }
    std::span<const PassPoint> Passes() const { return passes; }

private:
    void Add(const DrawItem& item) override;
    void PushClip(const Rect& worldRect) override;
    void PopClip() override;
    void PushMask(const DrawItem& shape) override;
    void PopMask() override;
    bool IsVisible(const Rect& worldRect) const override;
    float PixelsPerUnit() const override;

    void RecordCamera(Camera& camera);
    void RecordDrawables(const Camera* camera);
    void SetView(const Affine& worldToScreen, const Rect& screenArea);
    void FillView(Color32 color, const Material* material);
    DrawCommand MakeCommand(const DrawItem& item, const Affine& toPixels) const;
    /// The pixels that the command covers opaquely.
    PixelBox OpaqueBox(const DrawCommand& command) const;
    /// The box to which a mask's shape cuts, when it is one that a clip can stand for.
    static std::optional<PixelBox> RectangleCut(const DrawCommand& command);
    void Append(const DrawCommand& command);

    PixelBox picture;
    Affine view; ///< From the world of the camera being recorded to pixels.
    std::vector<PixelBox> clips;
    std::vector<DrawCommand> masks; ///< The open masks that the stencil cuts.
    std::vector<bool> clipMasks;    ///< For each open mask, whether a clip stands for it.
    std::vector<Camera*> cameras;
    DrawOrder order;
    Mesh unitSquare;
    std::vector<DrawCommand> commands;
    std::vector<PassPoint> passes;
};

} // namespace Platform
