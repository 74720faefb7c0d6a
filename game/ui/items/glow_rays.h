#pragma once

#include "game/ui/vocabulary.h"
#include "platform/core/object.h"

#include <vector>

namespace Platform
{
class Node;
}

namespace Game::Windows::Common
{

/// The turning glow behind an item that a window presents, whose children are rays that pulse: the odd ones grow while
/// the even ones shrink, each between scales drawn at random when the rays are gathered.
class GlowRays
{
public:
    struct Ray
    {
        Ref<Node> node;
        float scaleFrom = 1;
        float scaleTo = 1;
    };

    /// Takes the glow's children as its rays.
    void Gather(Node& glow);
    /// Turns the glow and pulses its rays, for as long as the owner's tweens run.
    void Start(const Object& owner);
    const std::vector<Ray>& Rays() const { return rays; }

private:
    void SetProgress(float progress) const;

    Ref<Node> glow;
    std::vector<Ray> rays;
};

} // namespace Game::Windows::Common
