/*
 * Animates a glow node and its child rays. Gather picks two random scales for each ray and stores
 * them with the direction in which it pulses; Start then runs two endless tweens on the owner, one
 * that turns the whole glow and one that moves the rays between their scales. Gather comes first,
 * since the tweens work on what it stored.
 */
#include "game/ui/items/glow_rays.h"

#include "platform/objects/node.h"
#include "platform/os/random.h"
#include "platform/tweens/tween.h"

namespace Game::Windows::Common
{
namespace
{

constexpr float RotateTime = 45;
constexpr float PulseTime = 1;
// The two ranges meet at 0.9, so a ray's small scale is never above its large one.
constexpr float StartScaleMin = 0.7f;
constexpr float StartScaleMax = 0.9f;
constexpr float EndScaleMin = 0.9f;
constexpr float EndScaleMax = 1;

} // namespace

// Adds to the rays already held, so one call per object keeps each ray listed once.
void GlowRays::Gather(Node& glowNode)
{
    glow = &glowNode;
    for (Node* ray : glowNode.Children())
    {
        const float small = Lerp(StartScaleMin, StartScaleMax, Random::Value());
        const float large = Lerp(EndScaleMin, EndScaleMax, Random::Value());
        // The size before the push is the ray's index. With 0.75 and 0.95 drawn, ray 0 runs from
        // 0.95 to 0.75 and ray 1 from 0.75 to 0.95.
        const bool grows = rays.size() % 2 == 1;
        rays.push_back({ray, grows ? small : large, grows ? large : small});
    }
}

// The tweens hold a pointer to this object, which therefore has to outlive them. Earlier tweens
// are not cancelled here; the caller does that before starting again.
void GlowRays::Start(const Object& owner)
{
    // A full turn ends at the angle where it began, so the repeat shows no jump.
    Tween::Value(&owner, 0.0f, -360.0f, RotateTime,
                 {&owner,
                  [this](float degrees) {
                      if (glow)
                      {
                          glow->SetLocalRotation(degrees);
                      }
                  }})
        .Repeat();
    Tween::Value(&owner, 0.0f, 1.0f, PulseTime, {&owner, [this](float progress) { SetProgress(progress); }}).PingPong();
}

void GlowRays::SetProgress(float progress) const
{
    for (const Ray& ray : rays)
    {
        Vector3 scale = ray.node->LocalScale();
        // Just the x scale pulses; y and z keep the node's own values.
        scale.x = Lerp(ray.scaleFrom, ray.scaleTo, progress);
        ray.node->SetLocalScale(scale);
    }
}

} // namespace Game::Windows::Common
