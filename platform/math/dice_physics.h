#pragma once

#include <optional>

/// A cube thrown into an open box: one rigid body against a floor and four walls, stepped at a fixed rate. The game's
/// dice replay throws that the content builder recorded with this same code, so a recorded throw lands where it
/// landed when it was recorded. Nothing here depends on anything but the language, and every operation is plain
/// single-precision arithmetic in a fixed order (the file is built without contraction into fused operations), so
/// the builder and every build of the game compute the same steps bit for bit.
namespace Platform::DicePhysics
{

struct Vec3
{
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3&) const = default;
};

/// A rotation as a unit quaternion.
struct Quat
{
    float w = 1;
    float x = 0;
    float y = 0;
    float z = 0;
};

Vec3 Add(Vec3 a, Vec3 b);
Vec3 Sub(Vec3 a, Vec3 b);
Vec3 Scale(Vec3 a, float factor);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Length(Vec3 a);

/// Euler angles in degrees, applied about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The shortest rotation that turns direction `from` onto direction `to` (both of length 1). For opposite
/// directions it is the half turn about the first principal axis that is at right angles to them.
Quat FromTo(Vec3 from, Vec3 to);
Vec3 Rotate(Quat rotation, Vec3 vector);
/// The inverse rotation of a unit quaternion.
Vec3 RotateBack(Quat rotation, Vec3 vector);
Quat Multiply(Quat a, Quat b);

/// The box and the laws of the throw, in die units: the die's side is 1, y is up, the floor lies at y = 0.
struct World
{
    /// The side walls stand at x = ±halfWidth, the near wall at z = nearZ and the far wall at z = farZ (< nearZ).
    float halfWidth = 3.5f;
    float nearZ = 4.0f;
    float farZ = -4.0f;
    float gravity = 40.0f;
    /// Of a bounce; slower contacts do not bounce.
    float restitution = 0.35f;
    float bounceSpeed = 1.0f;
    float friction = 0.45f;
    float linearDamping = 0.05f;
    float angularDamping = 0.6f;
    float maxAngularSpeed = 25.0f;
    /// A body whose speeds stay below these for `sleepTime` sleeps.
    float sleepSpeed = 0.08f;
    float sleepAngularSpeed = 0.15f;
    float sleepTime = 0.25f;
    /// A body still moving after this long is put to rest where it is.
    float forcedRestTime = 5.0f;
};

/// The fixed step, in seconds.
constexpr float StepTime = 1.0f / 120.0f;

/// A cube of side 1 and mass 1.
class Body
{
public:
    static constexpr float HalfSide = 0.5f;

    Body() = default;
    Body(Vec3 position, Quat orientation);

    /// Adds `impulse / mass` to the velocity.
    void ApplyImpulse(Vec3 impulse);
    /// Adds `impulse / inertia` to the angular velocity.
    void ApplyTorqueImpulse(Vec3 impulse);

    /// Advances one fixed step; a sleeping body stays where it is.
    void Step(const World& world);
    bool Sleeping() const { return sleeping; }
    /// Seconds stepped since the body was made.
    float Time() const { return static_cast<float>(steps) * StepTime; }
    int Steps() const { return steps; }

    Vec3 Position() const { return position; }
    Quat Orientation() const { return orientation; }
    Vec3 Velocity() const { return velocity; }
    Vec3 AngularVelocity() const { return angularVelocity; }

    /// Where a ray from `origin` along the unit direction `direction` first meets the cube within `maxDistance`, in
    /// the cube's own space; nothing when it misses.
    std::optional<Vec3> RaycastLocal(Vec3 origin, Vec3 direction, float maxDistance) const;

private:
    void SolveContacts(const World& world);
    void PushOut(const World& world);

    Vec3 position;
    Quat orientation;
    Vec3 velocity;
    Vec3 angularVelocity;
    bool sleeping = false;
    int steps = 0;
    int quietSteps = 0;
};

/// The six faces of a die in its own space, for the values 1 to 6 in this order: forward, down, left, right, up and
/// back.
constexpr Vec3 FaceDirections[6] = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

/// The index in `FaceDirections` of the face nearest to a point in the die's space (the first of equal ones).
int NearestFace(Vec3 local);

/// How a throw starts: the die's Euler angles in degrees, then an impulse and a torque impulse.
struct Throw
{
    Vec3 rotation;
    Vec3 force;
    Vec3 torque;
};

/// A die at `spawn` with the throw applied, ready to be stepped.
Body StartThrow(Vec3 spawn, const Throw& start);

/// The index of the face on top of a die at rest: a ray from one unit above its centre straight down, over at most
/// two units. Nothing when the ray misses.
std::optional<int> TopFace(const Body& body);

} // namespace Platform::DicePhysics
