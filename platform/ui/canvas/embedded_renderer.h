#pragma once

#include "platform/ui/canvas/graphic.h"

namespace Platform
{

class Renderer;

/// Draws the renderer of its node, such as that of a particle system, at the node's place in the canvas and under the
/// canvas's masks. It keeps that renderer disabled, so that no camera draws it as well.
class EmbeddedRenderer final : public Graphic
{
public:
    static void Describe(Type<EmbeddedRenderer>& type);

    EmbeddedRenderer() { SetRaycastTarget(false); }

    void Submit(DrawList& list, float alpha) override;

protected:
    void OnEnable() override;

private:
    Ref<Renderer> renderer;
};

} // namespace Platform
