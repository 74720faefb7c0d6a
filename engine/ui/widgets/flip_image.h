#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/canvas/graphic.h"

namespace OrvelEngine::UI
{

/// Mirrors the graphic of its node about the middle of its rectangle.
class FlipImage final : public MeshModifier
{
public:
    enum class FlipTypeEnum
    {
        None,
        Horizontal,
        Vertical,
        HorizontalVertical,
    };

    static void Describe(Type<FlipImage>& type);

    FlipTypeEnum FlipType() const { return flipType; }
    void SetFlipType(FlipTypeEnum value);
    /// Axis 0 is horizontal and 1 vertical.
    bool Flips(int axis) const;

    void ModifyMesh(Mesh& mesh) override;

private:
    FlipTypeEnum flipType = FlipTypeEnum::Horizontal;
};

} // namespace OrvelEngine::UI
