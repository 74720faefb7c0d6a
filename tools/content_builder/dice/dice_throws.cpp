/*
 * Finds dice throws by trial: starts are drawn at random from the spec's ranges, simulated from
 * the spawn points, and kept when the die ends on the same face from all of them. RecordDiceThrows
 * draws the candidates through one Draws object and hands them to Landing, which steps a body
 * until it sleeps. Since the candidates share one generator, the order of the draws is part of the
 * result: changing it gives other throws for the same seed.
 */
#include "tools/content_builder/dice/dice_throws.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "platform/math/dice_physics.h"

namespace Content
{

namespace
{

using namespace Platform::DicePhysics;
using Json = nlohmann::json;

/// Uniform floats from the standard generator's fixed sequence, so a seed gives the same throws everywhere.
class Draws
{
public:
    explicit Draws(std::uint32_t seed) : engine(seed) {}

    float Between(float low, float high)
    {
        // The top 24 of the 32 random bits fit a float exactly, so `unit` runs from 0 to just
        // below 1: 0x80000000 shifts to 8388608 and gives 0.5. The standard distributions may give
        // different numbers from one library to another.
        const float unit = static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }

    Vec3 Between(Vec3 low, Vec3 high)
    {
        // A braced list is evaluated from left to right, which fixes the order of the draws as x,
        // y, z.
        return {Between(low.x, high.x), Between(low.y, high.y), Between(low.z, high.z)};
    }

private:
    std::mt19937 engine;
};

Vec3 ReadVector(const Json& value)
{
    if (value.is_array() && value.size() == 3)
    {
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
    throw std::runtime_error("dice throws: a vector is a list of three numbers");
}

Json WriteVector(Vec3 value)
{
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

/// A range {min, max} of vectors.
std::pair<Vec3, Vec3> ReadRange(const Json& spec, const char* name)
{
    if (!spec.contains(name) || !spec[name].is_array() || spec[name].size() != 2)
    {
        throw std::runtime_error(fmt::format("dice throws: \"{}\" is a list of the lowest and highest vector", name));
    }
    return {ReadVector(spec[name][0]), ReadVector(spec[name][1])};
}

/// The face that the throw lands on from `spawn`, or nothing when it strays from its lane, rests too late or not
/// flat.
std::optional<int> Landing(const Throw& start, Vec3 spawn, float laneHalfWidth, float maxTime)
{
    const World world;
    Body body = StartThrow(spawn, start);
    // The centre must stay half a cube's diagonal inside the lane, so that no corner leaves it
    // however the die is turned. A lane of 1.75 and a half side of 0.5 would leave 1.75 - 0.866 =
    // 0.884.
    const float reach = laneHalfWidth - Body::HalfSide * std::sqrt(3.0f);
    while (!body.Sleeping())
    {
        body.Step(world);
        // The time limit also ends the loop for a die that never comes to rest.
        if (std::fabs(body.Position().x - spawn.x) > reach || body.Time() > maxTime)
        {
            return std::nullopt;
        }
    }
    const std::optional<int> face = TopFace(body);
    // Flat means that the top face points within about 2.6 degrees of straight up, the angle whose
    // cosine is 0.999.
    if (!face || Rotate(body.Orientation(), FaceDirections[*face]).y < 0.999f)
    {
        return std::nullopt;
    }
    return face;
}

} // namespace

Json RecordDiceThrows(const Json& spec)
{
    const auto seed = spec.value("seed", 1u);
    const int wanted = spec.value("count", 24);
    const float laneHalfWidth = spec.value("laneHalfWidth", 1.75f);
    const float maxTime = spec.value("maxTime", 2.5f);
    std::vector<Vec3> spawns;
    for (const Json& point : spec.value("spawnPoints", Json::array()))
    {
        spawns.push_back(ReadVector(point));
    }
    if (spawns.empty() || wanted < 1)
    {
        throw std::runtime_error("dice throws: \"spawnPoints\" and a \"count\" of at least 1 are needed");
    }
    const auto [rotationLow, rotationHigh] = ReadRange(spec, "rotation");
    const auto [forceLow, forceHigh] = ReadRange(spec, "force");
    const auto [torqueLow, torqueHigh] = ReadRange(spec, "torque");

    Draws draws(seed);
    Json throws = Json::array();
    // Bounds the search when the ranges hardly ever give a good throw: 24 wanted throws allow 4800
    // candidates.
    const int attempts = wanted * 200;
    for (int attempt = 0; attempt < attempts && static_cast<int>(throws.size()) < wanted; ++attempt)
    {
        Throw start;
        start.rotation = draws.Between(rotationLow, rotationHigh);
        start.force = draws.Between(forceLow, forceHigh);
        start.torque = draws.Between(torqueLow, torqueHigh);
        std::optional<int> face;
        bool kept = true;
        for (const Vec3& spawn : spawns)
        {
            const std::optional<int> landed = Landing(start, spawn, laneHalfWidth, maxTime);
            // The first spawn point sets the face and the later ones must match it: landing on 2
            // and then on 4 drops the candidate at once.
            kept = landed && (!face || *face == *landed);
            if (!kept)
            {
                break;
            }
            face = landed;
        }
        if (kept)
        {
            // Faces count from 0 and values from 1, so face 4 is written as 5. `face` is set here,
            // as `spawns` was checked not to be empty.
            throws.push_back({{"rotation", WriteVector(start.rotation)},
                              {"torque", WriteVector(start.torque)},
                              {"force", WriteVector(start.force)},
                              {"value", *face + 1}});
        }
    }
    if (static_cast<int>(throws.size()) < wanted)
    {
        throw std::runtime_error(
            fmt::format("dice throws: only {} of {} throws land well; widen the ranges", throws.size(), wanted));
    }
    return throws;
}

} // namespace Content
