/*
 * Simulates a single cube die in a box with a floor, four walls and no ceiling, and tells which
 * face ends on top. A throw becomes a body with starting impulses, which the caller then advances
 * in fixed steps. Within a step, forces and contacts change the velocities first, the velocities
 * then move the body, and leftover overlap is corrected on the position alone. Slow steps in a
 * row, or a time limit, put the body to sleep until another impulse wakes it. Orientations are
 * kept at unit length, because the rotation formulas depend on it.
 */
#include "platform/math/dice_physics.h"

#include <cmath>

namespace Platform::DicePhysics
{

Vec3 Add(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Scale(Vec3 a, float factor)
{
    return {a.x * factor, a.y * factor, a.z * factor};
}

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(Vec3 a)
{
    return std::sqrt(Dot(a, a));
}

namespace
{

constexpr float InverseMass = 1.0f;
/// A solid cube of side 1 and mass 1 has the inertia 1/6 about every axis through its centre.
constexpr float InverseInertia = 6.0f;
// Solving one contact disturbs the others, so the whole set is gone through repeatedly to approach
// a common solution.
constexpr int SolverIterations = 10;
/// Corners this close to a wall take part in the step's contacts, so that none passes through it.
constexpr float ContactMargin = 0.05f;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// The length must not be zero, since all four parts are divided by it.
Quat Normalised(Quat q)
{
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

// `axis` must have length 1. A quaternion holds half the angle: 90 degrees about y gives about
// {0.707, 0, 0.707, 0}.
Quat AxisAngle(Vec3 axis, float radians)
{
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

/// One wall or the floor: the points p with Dot(normal, p) >= offset are inside the box.
struct Plane
{
    Vec3 normal;
    float offset;
    Vec3 tangent1;
    Vec3 tangent2;
};

int Planes(const World& world, Plane* planes)
{
    planes[0] = {{0, 1, 0}, 0, {1, 0, 0}, {0, 0, 1}};
    planes[1] = {{1, 0, 0}, -world.halfWidth, {0, 1, 0}, {0, 0, 1}};
    // Normals point inwards, so an upper limit is stored negated: with a half width of 3, a point
    // at x = 2.5 gives -2.5 against -3 and is 0.5 inside.
    planes[2] = {{-1, 0, 0}, -world.halfWidth, {0, 1, 0}, {0, 0, 1}};
    planes[3] = {{0, 0, 1}, world.farZ, {1, 0, 0}, {0, 1, 0}};
    planes[4] = {{0, 0, -1}, -world.nearZ, {1, 0, 0}, {0, 1, 0}};
    return 5;
}

struct Contact
{
    // From the body's centre to the corner, in world axes.
    Vec3 arm;
    Vec3 normal;
    Vec3 tangents[2];
    float normalMass = 0;
    float tangentMass[2] = {0, 0};
    // The speed along the normal that the solver aims for: positive to rebound, negative to let
    // the corner close its remaining gap, zero to stop it.
    float bounce = 0;
    float normalImpulse = 0;
    float tangentImpulse[2] = {0, 0};
};

// The impulse that changes the corner's speed along `direction`, a unit vector, by 1. Part of a
// push goes into spin, so a squared lever of 0.5 gives 1 / (1 + 6 * 0.5) = 0.25.
float EffectiveMass(Vec3 arm, Vec3 direction)
{
    const Vec3 lever = Cross(arm, direction);
    return 1.0f / (InverseMass + InverseInertia * Dot(lever, lever));
}

// Bits 0, 1 and 2 of the index choose the sign of x, y and z: index 5 is (+h, -h, +h).
Vec3 Corner(int index)
{
    const float h = Body::HalfSide;
    return {(index & 1) != 0 ? h : -h, (index & 2) != 0 ? h : -h, (index & 4) != 0 ? h : -h};
}

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace

Quat Multiply(Quat a, Quat b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat FromEuler(Vec3 degrees)
{
    const Quat aboutX = AxisAngle({1, 0, 0}, degrees.x * DegreesToRadians);
    const Quat aboutY = AxisAngle({0, 1, 0}, degrees.y * DegreesToRadians);
    const Quat aboutZ = AxisAngle({0, 0, 1}, degrees.z * DegreesToRadians);
    // In a product the right-hand turn comes first, so the order is z, then x, then y, about fixed
    // axes.
    return Normalised(Multiply(aboutY, Multiply(aboutX, aboutZ)));
}

// Both directions must have length 1, as their dot product is taken for the cosine.
Quat FromTo(Vec3 from, Vec3 to)
{
    const float cosine = Dot(from, to);
    if (cosine > 0.999999f)
    {
        return {};
    }
    // For opposite directions both the cross product and 1 + cosine vanish, which leaves the
    // general formula below without an axis.
    if (cosine < -0.999999f)
    {
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (const Vec3& axis : axes)
        {
            if (std::fabs(Dot(axis, from)) < 0.5f)
            {
                return {0, axis.x, axis.y, axis.z};
            }
        }
    }
    const Vec3 axis = Cross(from, to);
    // Adding 1 to the cosine yields the half angle without trigonometry: at 90 degrees, {1, axis}
    // normalises to a w of 0.707.
    return Normalised({1 + cosine, axis.x, axis.y, axis.z});
}

Vec3 Rotate(Quat q, Vec3 v)
{
    // v + 2 w (u x v) + 2 u x (u x v), with u the vector part.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Scale(Cross(u, v), 2);
    return Add(Add(v, Scale(t, q.w)), Cross(u, t));
}

Vec3 RotateBack(Quat q, Vec3 v)
{
    // Negating the vector part inverts a unit quaternion.
    return Rotate({q.w, -q.x, -q.y, -q.z}, v);
}

Body::Body(Vec3 position, Quat orientation) : position(position), orientation(Normalised(orientation)) {}

void Body::ApplyImpulse(Vec3 impulse)
{
    velocity = Add(velocity, Scale(impulse, InverseMass));
    sleeping = false;
}

void Body::ApplyTorqueImpulse(Vec3 impulse)
{
    angularVelocity = Add(angularVelocity, Scale(impulse, InverseInertia));
    sleeping = false;
}

void Body::Step(const World& world)
{
    if (sleeping)
    {
        return;
    }
    ++steps;
    // Gravity comes before the contacts so that they can cancel it in the same step; otherwise a
    // resting die would start each move falling.
    velocity.y -= world.gravity * StepTime;
    const float spin = Length(angularVelocity);
    if (spin > world.maxAngularSpeed)
    {
        angularVelocity = Scale(angularVelocity, world.maxAngularSpeed / spin);
    }

    SolveContacts(world);

    position = Add(position, Scale(velocity, StepTime));
    const Quat turn{0, angularVelocity.x, angularVelocity.y, angularVelocity.z};
    // The spin is in world axes and so multiplies from the left. Adding half of this product times
    // the step also lengthens the quaternion, hence the normalising.
    const Quat delta = Multiply(turn, orientation);
    const float half = 0.5f * StepTime;
    orientation = Normalised({orientation.w + delta.w * half, orientation.x + delta.x * half,
                              orientation.y + delta.y * half, orientation.z + delta.z * half});
    PushOut(world);

    velocity = Scale(velocity, 1.0f - world.linearDamping * StepTime);
    angularVelocity = Scale(angularVelocity, 1.0f - world.angularDamping * StepTime);

    // The height limit keeps a die that is slow at the top of its flight from counting as at rest.
    const bool quiet =
        Length(velocity) < world.sleepSpeed && Length(angularVelocity) < world.sleepAngularSpeed && position.y < 1.0f;
    quietSteps = quiet ? quietSteps + 1 : 0;
    // One lively step starts the quiet count again, whereas the forced rest applies however the
    // die is moving.
    if (static_cast<float>(quietSteps) * StepTime >= world.sleepTime || Time() >= world.forcedRestTime)
    {
        sleeping = true;
        velocity = {};
        angularVelocity = {};
    }
}

// Gathers the contacts once, then adjusts velocities only. The position stays put throughout, so
// the arms, distances and target speeds remain valid for all iterations.
void Body::SolveContacts(const World& world)
{
    Plane planes[5];
    const int planeCount = Planes(world, planes);
    Contact contacts[8 * 5];
    int count = 0;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3 arm = Rotate(orientation, Corner(corner));
        const Vec3 point = Add(position, arm);
        for (int p = 0; p < planeCount; ++p)
        {
            const Plane& plane = planes[p];
            // Positive inside the box, negative once the corner is past the wall.
            const float distance = Dot(plane.normal, point) - plane.offset;
            if (distance >= ContactMargin)
            {
                continue;
            }
            Contact& contact = contacts[count++];
            contact.arm = arm;
            contact.normal = plane.normal;
            contact.tangents[0] = plane.tangent1;
            contact.tangents[1] = plane.tangent2;
            contact.normalMass = EffectiveMass(arm, plane.normal);
            contact.tangentMass[0] = EffectiveMass(arm, plane.tangent1);
            contact.tangentMass[1] = EffectiveMass(arm, plane.tangent2);
            const Vec3 relative = Add(velocity, Cross(angularVelocity, arm));
            const float approach = Dot(relative, plane.normal);
            // A corner near the wall may close the gap in this step but no more; one that would hit it fast bounces.
            const bool hits = approach * StepTime + distance < 0;
            // Taking a step of 0.02, a gap of 0.04 and an approach of -3, the corner would hit;
            // above the bounce speed, a restitution of 0.5 aims for +1.5. Without a bounce the
            // target is -0.04 / 0.02 = -2, which just closes the gap.
            contact.bounce = hits && approach < -world.bounceSpeed ? -world.restitution * approach
                                                                   : -(distance > 0 ? distance : 0) / StepTime;
        }
    }

    const auto apply = [this](const Contact& contact, Vec3 impulse) {
        velocity = Add(velocity, Scale(impulse, InverseMass));
        angularVelocity = Add(angularVelocity, Scale(Cross(contact.arm, impulse), InverseInertia));
    };
    for (int iteration = 0; iteration < SolverIterations; ++iteration)
    {
        for (int i = 0; i < count; ++i)
        {
            Contact& contact = contacts[i];
            Vec3 relative = Add(velocity, Cross(angularVelocity, contact.arm));
            const float normalSpeed = Dot(relative, contact.normal);
            // The running total is clamped, not the change, so a later pass can take back an
            // earlier push but the wall never pulls. From 0.5, a change of -0.8 gives 0 and
            // applies -0.5.
            const float total = contact.normalImpulse - (normalSpeed - contact.bounce) * contact.normalMass;
            const float clamped = total > 0 ? total : 0;
            apply(contact, Scale(contact.normal, clamped - contact.normalImpulse));
            contact.normalImpulse = clamped;

            // Friction is bounded by the normal impulse just updated: 0.5 times an impulse of 2
            // allows between -1 and 1 along each tangent.
            const float limit = world.friction * contact.normalImpulse;
            for (int t = 0; t < 2; ++t)
            {
                // Measured afresh, because the impulses just applied have changed both velocities.
                relative = Add(velocity, Cross(angularVelocity, contact.arm));
                const float speed = Dot(relative, contact.tangents[t]);
                const float wanted = Clamp(contact.tangentImpulse[t] - speed * contact.tangentMass[t], -limit, limit);
                apply(contact, Scale(contact.tangents[t], wanted - contact.tangentImpulse[t]));
                contact.tangentImpulse[t] = wanted;
            }
        }
    }
}

// Moves the body by its deepest corner for each plane in turn. Velocities are left alone, so the
// correction adds no speed.
void Body::PushOut(const World& world)
{
    Plane planes[5];
    const int planeCount = Planes(world, planes);
    for (int p = 0; p < planeCount; ++p)
    {
        float depth = 0;
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vec3 point = Add(position, Rotate(orientation, Corner(corner)));
            const float distance = planes[p].offset - Dot(planes[p].normal, point);
            depth = distance > depth ? distance : depth;
        }
        position = Add(position, Scale(planes[p].normal, depth));
    }
}

// Turns the ray into the body's own axes, where the cube is upright, and clips it against three
// pairs of faces. The hit is given in those axes; a ray that starts inside the cube gives its
// starting point.
std::optional<Vec3> Body::RaycastLocal(Vec3 origin, Vec3 direction, float maxDistance) const
{
    const Vec3 from = RotateBack(orientation, Sub(origin, position));
    const Vec3 along = RotateBack(orientation, direction);
    const float starts[3] = {from.x, from.y, from.z};
    const float steps[3] = {along.x, along.y, along.z};
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of faces never crosses them, so it either misses or is not
        // limited by them; dividing would blow up.
        if (std::fabs(steps[axis]) < 1e-8f)
        {
            if (std::fabs(starts[axis]) > HalfSide)
            {
                return std::nullopt;
            }
            continue;
        }
        float near = (-HalfSide - starts[axis]) / steps[axis];
        float far = (HalfSide - starts[axis]) / steps[axis];
        if (near > far)
        {
            const float swap = near;
            near = far;
            far = swap;
        }
        // The ray is in the cube from its latest entry to its earliest exit. Starting at 1 along
        // an axis and heading back, with a half side of 0.5, it enters at 0.5 and leaves at 1.5.
        enter = near > enter ? near : enter;
        leave = far < leave ? far : leave;
        if (enter > leave)
        {
            return std::nullopt;
        }
    }
    return Add(from, Scale(along, enter));
}

int NearestFace(Vec3 local)
{
    int nearest = 0;
    float best = 0;
    for (int face = 0; face < 6; ++face)
    {
        const Vec3 offset = Sub(local, FaceDirections[face]);
        const float distance = Dot(offset, offset);
        // Face 0 sets the first best; on a tie the lower index stays.
        if (face == 0 || distance < best)
        {
            nearest = face;
            best = distance;
        }
    }
    return nearest;
}

Body StartThrow(Vec3 spawn, const Throw& start)
{
    Body body(spawn, FromEuler(start.rotation));
    body.ApplyImpulse(start.force);
    body.ApplyTorqueImpulse(start.torque);
    return body;
}

std::optional<int> TopFace(const Body& body)
{
    // One unit up is outside the cube at any orientation, as its corners lie about 0.87 from the
    // centre.
    const Vec3 above = Add(body.Position(), {0, 1, 0});
    const std::optional<Vec3> hit = body.RaycastLocal(above, {0, -1, 0}, 2);
    if (!hit)
    {
        return std::nullopt;
    }
    const float length = Length(*hit);
    // Scaled to length 1 for comparison with the face directions: an unturned die is hit at (0,
    // 0.5, 0), which becomes (0, 1, 0).
    return NearestFace(length > 0 ? Scale(*hit, 1 / length) : *hit);
}

} // namespace Platform::DicePhysics
