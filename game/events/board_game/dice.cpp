/*
 * Throws the dice, draws them and reports their total. Dice::Roll clones the template once per die
 * and launches the clones; each Die steps its own rigid body on frame updates, settles, and
 * reports back to OnDieSettled, which hands the sum to the caller after the last one. A required
 * total is reached by replaying recorded throws whose landing side is known and moving the
 * pictures between the faces, so the motion itself is not steered. Without recordings the dice
 * fall at random. They stay on the board until Clear, which must come before the next Roll.
 */
#include "game/events/board_game/dice.h"

#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/text_asset.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/core/console.h"
#include "platform/graphics/sprite.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/objects/scene.h"
#include "platform/os/random.h"
#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Platform
{

template <>
struct JsonConverter<DicePhysics::Vec3>
{
    static Json Write(DicePhysics::Vec3 value) { return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}}; }

    static void Read(const Json& json, DicePhysics::Vec3& value)
    {
        if (!json.is_object())
        {
            throw JsonError("a vector is an object with x, y and z");
        }
        value = {json.value("x", 0.0f), json.value("y", 0.0f), json.value("z", 0.0f)};
    }
};

} // namespace Platform

namespace Game::GameEvents::BoardGame
{

namespace Physics = Platform::DicePhysics;
using Physics::Vec3;

namespace
{

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

/// In-plane axes of each face (the same order as the faces), which fix how its picture lies on it.
constexpr Vec3 FaceAcross[6] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// The cross product of across and up is +z, -y, -x, +x, +y and -z for the six rows. Flipping one
// vector of a pair would mirror that face's picture and reverse the winding of its triangles.
constexpr Vec3 FaceUp[6] = {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}};

/// Where the light comes from, for the shading of the faces.
const Vec3 Light = [] {
    const Vec3 towards{-0.35f, 0.8f, 0.5f};
    // Unit length makes the dot product with a face normal the cosine of the angle between them.
    return Physics::Scale(towards, 1 / Physics::Length(towards));
}();

int RoundHalfEven(float value)
{
    // A rotated axis can come back as something like 0.9999999, which a plain cast would cut to 0
    // and so match to no side.
    return static_cast<int>(std::nearbyint(value));
}

std::uint8_t Channel(float value)
{
    // The clamp keeps the cast within a byte and the added half rounds to nearest: 0.45 gives 115,
    // 1 gives 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void DiceCamera::Describe(Type<DiceCamera>& type)
{
    type.Base<UiComponent>()
        .Field("orthographicSize", &DiceCamera::orthographicSize)
        .Field("tilt", &DiceCamera::tilt)
        .Property("OrthographicSize", &DiceCamera::OrthographicSize, &DiceCamera::SetOrthographicSize);
}

Vector2 DiceCamera::Project(Vec3 point) const
{
    const float angle = tilt * DegreesToRadians;
    const float height = GetRectTransform().LocalRect().height;
    // Half the rectangle's height shows orthographicSize world units: 600 high with a size of 3
    // gives 100 per unit. A size of 0 or less draws everything at one point instead of dividing by
    // zero.
    const float unit = orthographicSize > 0 ? height / 2 / orthographicSize : 0;
    // The view is turned about the x axis by the tilt: height moves a point up the picture, a
    // larger z moves it down, and distance does not shrink it.
    return {point.x * unit, (point.y * std::cos(angle) - point.z * std::sin(angle)) * unit};
}

// This direction is at right angles to both screen axes of Project for the same tilt, so the sign
// of its dot product with a normal tells whether a face is seen. A tilt of 90 gives (0, 1, 0),
// straight from above.
Vec3 DiceCamera::TowardsViewer() const
{
    const float angle = tilt * DegreesToRadians;
    return {0, std::sin(angle), std::cos(angle)};
}

void Die::Describe(Type<Die>& type)
{
    type.Base<Platform::Graphic>()
        .Field("materialsMap", &Die::materialsMap)
        .Field("materials", &Die::materials)
        .Field("shadowSprite", &Die::shadowSprite)
        .Field("spriteGroup", &Die::spriteGroup)
        .Property("RealValue", &Die::RealValue)
        .Property("Value", &Die::Value)
        .Property("Rolling", &Die::Rolling);
}

Die::Die()
{
    SetRaycastTarget(false);
}

void Die::OnCreate()
{
    Graphic::OnCreate();
    _defMaterials = materials;
    _mappedMaterials = _defMaterials;
}

void Die::SetStart(Vec3 position)
{
    start = position;
    _rigidbody = Physics::Body(position, {});
}

// info.value is the side a recorded throw is known to land on, and it counts just when a value is
// required. valid stays empty until the die settles.
void Die::Roll(std::optional<int> required, const RollInfo& info, Platform::Callback<void()> complete)
{
    _requiredValue = required;
    _expectedValue = info.value;
    RemapFaces();
    valid.reset();
    _onComplete = std::move(complete);
    _rigidbody = Physics::StartThrow(start, {info.rotation, info.force, info.torque});
    carried = 0;
    _rolling = true;
    SetVerticesDirty();
}

// Makes a recorded throw show another number without changing its motion. The turn that takes the
// required side to the expected one is applied to all six pictures, so they keep their places
// relative to one another. With 6 required and 2 recorded, the picture of side 6 moves to side 2,
// the side that is due to end on top.
void Die::RemapFaces()
{
    _mappedMaterials = _defMaterials;
    if (!_requiredValue || *_requiredValue == _expectedValue || _expectedValue < 1 || _expectedValue > 6 ||
        *_requiredValue < 1 || *_requiredValue > 6 || materialsMap.size() < 6)
    {
        return;
    }
    const Physics::Quat turn = Physics::FromTo(_sideVectors[*_requiredValue - 1], _sideVectors[_expectedValue - 1]);
    for (int face = 0; face < 6; ++face)
    {
        const Vec3 turned = Physics::Rotate(turn, _sideVectors[face]);
        const int rounded[3] = {RoundHalfEven(turned.x), RoundHalfEven(turned.y), RoundHalfEven(turned.z)};
        int found = -1;
        for (int side = 0; side < 6 && found < 0; ++side)
        {
            const auto& vector = _sideVectorsInt[side];
            found = vector[0] == rounded[0] && vector[1] == rounded[1] && vector[2] == rounded[2] ? side : -1;
        }
        const auto from = static_cast<std::size_t>(materialsMap[face]);
        // No matching side yields an index just past the end, and a negative map entry becomes a
        // huge one through the cast, so the check below catches both.
        const auto to = found < 0 ? _mappedMaterials.size() : static_cast<std::size_t>(materialsMap[found]);
        if (to >= _mappedMaterials.size() || from >= _defMaterials.size())
        {
            // The die goes back to its own pictures, and the required value has to follow, or
            // Settle would report a number that the top face does not show.
            _requiredValue = _expectedValue;
            _mappedMaterials = _defMaterials;
            Platform::Console::Error(ToString() + ": Side index error! ");
            return;
        }
        _mappedMaterials[to] = _defMaterials[from];
    }
}

void Die::OnUpdate()
{
    Graphic::OnUpdate();
    Advance(Platform::Time::DeltaTime());
}

void Die::Advance(float seconds)
{
    if (!_rolling)
    {
        return;
    }
    carried += seconds;
    const Physics::World world;
    // Physics runs in whole fixed steps and the remainder waits for the next frame, so the path
    // does not depend on the frame rate; a recorded throw needs that to land as recorded. If a
    // step were 0.02, a frame of 0.05 would run two and carry 0.01.
    while (carried >= Physics::StepTime && !_rigidbody.Sleeping())
    {
        carried -= Physics::StepTime;
        _rigidbody.Step(world);
    }
    SetVerticesDirty();
    if (_rigidbody.Sleeping())
    {
        Settle();
    }
}

void Die::Settle()
{
    // The ray from above the die, straight down onto its own collider.
    const Vec3 above = Physics::Add(_rigidbody.Position(), {0, 1, 0});
    // The hit comes back in the die's own frame, where the side vectors do not turn with it, so
    // the nearest vector names the side on top.
    const std::optional<Vec3> hit = _rigidbody.RaycastLocal(above, {0, -1, 0}, 2);
    int top = -1;
    if (hit)
    {
        const float length = Physics::Length(*hit);
        const Vec3 point = length > 0 ? Physics::Scale(*hit, 1 / length) : *hit;
        float best = 0;
        for (int side = 0; side < 6; ++side)
        {
            const Vec3 offset = Physics::Sub(point, _sideVectors[side]);
            const float distance = Physics::Dot(offset, offset);
            // distance == distance is false for NaN, so such a distance never becomes the first
            // candidate, and if all are NaN, top stays -1 for the error branch.
            if (top < 0 ? distance == distance : distance < best)
            {
                top = side;
                best = distance;
            }
        }
    }
    valid = hit.has_value();
    if (!hit)
    {
        realValue = -1;
        value = 3;
    }
    else if (top < 0)
    {
        valid = false;
        value = 3;
        Platform::Console::Error(ToString() + ": Undetermined value!");
    }
    else
    {
        const int shown = top + 1;
        realValue = shown;
        if (!_requiredValue)
        {
            value = shown;
        }
        else if (shown == _expectedValue)
        {
            value = *_requiredValue;
        }
        else
        {
            // The picture now on that face, and the face that carries it on a die that was not turned about.
            value = 3;
            // The replay landed on another side than recorded. Since the pictures have moved, the
            // value is traced from what is seen: slot, picture name, original slot, then the side
            // that owns it.
            const auto slot = static_cast<std::size_t>(materialsMap[shown - 1]);
            if (slot < _mappedMaterials.size())
            {
                const std::string& picture = _mappedMaterials[slot];
                const auto last = std::find(_defMaterials.rbegin(), _defMaterials.rend(), picture);
                // In a search from the back, rend() minus the iterator is the index plus one:
                // hence the minus 1 for the slot here, while the side below, counted from 1, takes
                // the difference as it is. Found at index 4, it is side 5.
                const int defSlot = static_cast<int>(_defMaterials.rend() - last) - 1;
                const auto face = std::find(materialsMap.rbegin(), materialsMap.rend(), defSlot);
                if (last != _defMaterials.rend() && face != materialsMap.rend())
                {
                    value = static_cast<int>(materialsMap.rend() - face);
                }
            }
        }
    }
    _rolling = false;
    // The state is finished and the callback moved out first, since the callback may start another
    // throw; nothing here touches the die after the call.
    auto complete = std::move(_onComplete);
    complete();
}

const std::shared_ptr<Platform::Sprite>& Die::SpriteOf(const std::string& name)
{
    for (const auto& [known, sprite] : sprites)
    {
        if (known == name)
        {
            return sprite;
        }
    }
    std::shared_ptr<Platform::Sprite> sprite;
    const auto* manager =
        OrvelEngine::ResourceSystem::ResManagerProvider::Get<OrvelEngine::ResourceSystem::IGraphGroupResource>(
            OrvelEngine::ResourceSystem::ResourceType::UISprite);
    if (const auto group = manager ? manager->GetResource(spriteGroup) : nullptr)
    {
        sprite = group->TryGetSprite(name);
    }
    if (!sprite)
    {
        // Not loaded yet: look again next time.
        static const std::shared_ptr<Platform::Sprite> none;
        return none;
    }
    return sprites.emplace_back(name, std::move(sprite)).second;
}

// One texture serves the whole mesh, so the shadow and the face pictures must lie on the same one.
// The result is null until SpriteOf has found a sprite that has a texture.
const Platform::Texture* Die::MainTexture() const
{
    for (const auto& [name, sprite] : sprites)
    {
        if (sprite && sprite->GetTexture())
        {
            return sprite->GetTexture().get();
        }
    }
    return nullptr;
}

void Die::PopulateMesh(Platform::Mesh& target)
{
    if (!camera || materialsMap.size() < 6)
    {
        return;
    }
    const Vec3 centre = _rigidbody.Position();
    const Physics::Quat turn = _rigidbody.Orientation();
    const float h = Physics::Body::HalfSide;

    if (const auto& shadow = SpriteOf(shadowSprite))
    {
        // A soft patch on the floor below the die, fainter as it rises.
        const float reach = 0.8f;
        // The alpha is 0.45 with the centre at height 0 and 0.15 at height 2.
        const float strength = 0.45f / (1 + centre.y);
        const Platform::Rect uv = shadow->Uv();
        const Platform::Color32 colour{0, 0, 0, Channel(strength)};
        const Vec3 corners[4] = {{centre.x - reach, 0, centre.z + reach},
                                 {centre.x - reach, 0, centre.z - reach},
                                 {centre.x + reach, 0, centre.z - reach},
                                 {centre.x + reach, 0, centre.z + reach}};
        const Vector2 uvs[4] = {uv.Min(), {uv.x, uv.YMax()}, uv.Max(), {uv.XMax(), uv.y}};
        const auto first = target.AddVertex(camera->Project(corners[0]), uvs[0], colour);
        for (int corner = 1; corner < 4; ++corner)
        {
            target.AddVertex(camera->Project(corners[corner]), uvs[corner], colour);
        }
        target.AddTriangle(first, first + 1, first + 2);
        target.AddTriangle(first, first + 2, first + 3);
    }

    const Vec3 viewer = camera->TowardsViewer();
    for (int face = 0; face < 6; ++face)
    {
        const Vec3 normal = Physics::Rotate(turn, Physics::FaceDirections[face]);
        const float facing = Physics::Dot(normal, viewer);
        const auto slot = static_cast<std::size_t>(materialsMap[face]);
        // Faces turned away are skipped. The cube is convex, so those that remain cannot cover one
        // another and need no sorting by depth.
        if (facing <= 0 || slot >= _mappedMaterials.size())
        {
            continue;
        }
        const auto& sprite = SpriteOf(_mappedMaterials[slot]);
        if (!sprite)
        {
            continue;
        }
        // A face turned from the light keeps 0.62 of its brightness and one facing it squarely
        // reaches 1; a cosine of 0.5 gives 0.81.
        const float light = 0.62f + 0.38f * std::max(0.0f, Physics::Dot(normal, Light));
        const Platform::Color32 colour{Channel(light), Channel(light), Channel(light), 255};
        const Platform::Rect uv = sprite->Uv();
        const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        const Vector2 uvs[4] = {uv.Min(), {uv.x, uv.YMax()}, uv.Max(), {uv.XMax(), uv.y}};
        std::uint32_t first = 0;
        for (int corner = 0; corner < 4; ++corner)
        {
            // The face centre lies h along its direction and the corners h to either side along
            // its two axes; the die's turn and position are applied after that.
            const Vec3 local = Physics::Add(Physics::Scale(Physics::FaceDirections[face], h),
                                            Physics::Add(Physics::Scale(FaceAcross[face], h * signs[corner][0]),
                                                         Physics::Scale(FaceUp[face], h * signs[corner][1])));
            const Vec3 world = Physics::Add(centre, Physics::Rotate(turn, local));
            const auto index = target.AddVertex(camera->Project(world), uvs[corner], colour);
            first = corner == 0 ? index : first;
        }
        target.AddTriangle(first, first + 1, first + 2);
        target.AddTriangle(first, first + 2, first + 3);
    }
}

void DieSound::Describe(Type<DieSound>& type)
{
    type.Base<Component>()
        .Field("minImpactVelocity", &DieSound::minImpactVelocity)
        .Field("maxImpactVelocity", &DieSound::maxImpactVelocity);
}

void DieSound::OnContact(float /*speed*/) {}

void RollInfo::MapJson(Platform::JsonMapper& json)
{
    json.Member("rotation", rotation).Member("torque", torque).Member("force", force).Member("value", value);
}

std::optional<RollInfo> RollInfo::FromJson(std::string_view text)
{
    auto parsed = Platform::FromJsonText<RollInfo>(text);
    return parsed ? std::optional<RollInfo>(*parsed) : std::nullopt;
}

std::string RollInfo::ToJson() const
{
    return Platform::ToJsonText(*this);
}

void Dice::Describe(Type<Dice>& type)
{
    type.Base<UiComponent>()
        .Field("_diceCount", &Dice::_diceCount)
        .Field("_throwForce", &Dice::_throwForce)
        .Field("_throwForceDeviation", &Dice::_throwForceDeviation)
        .Field("_spawnPoints", &Dice::_spawnPoints)
        .Field("_content", &Dice::_content)
        .Field("_restingDice", &Dice::_restingDice)
        .Field("_dieTemplate", &Dice::_dieTemplate)
        .Field("camera", &Dice::camera)
        .Method("Clear", &Dice::Clear)
        .Method("GetValue", &Dice::GetValue)
        .Property("ConfigPath", &Dice::ConfigPath);
}

void Dice::OnCreate()
{
    _requiredValues.assign(static_cast<std::size_t>(std::max(_diceCount, 0)), 0);
    _curRollInfo.assign(_requiredValues.size(), {});
    LoadRollInfos();
}

const std::string& Dice::ConfigPath()
{
    if (!_configPath)
    {
        const auto scenePath = OrvelEngine::ResourceSystem::AssetBundlesManager::Instance().TryGetScenePathByName(
            GetNode().GetScene().Name());
        if (!scenePath)
        {
            Platform::Console::Error(ToString() + ": Couldn't get scene path!");
            // An empty path is kept as well, so a failed lookup is logged once and not tried
            // again.
            _configPath.emplace();
        }
        else
        {
            _configPath = (std::filesystem::path(*scenePath).parent_path() / "config.json").string();
        }
    }
    return *_configPath;
}

void Dice::LoadRollInfos()
{
    std::vector<RollInfo> infos;
    if (const std::string& path = ConfigPath(); !path.empty())
    {
        const auto asset = OrvelEngine::ResourceSystem::AssetBundlesManager::Instance()
                               .LoadResource<OrvelEngine::ResourceSystem::TextAsset>(path);
        if (asset)
        {
            auto parsed = Platform::FromJsonText<std::vector<RollInfo>>(asset->Resource()->Text());
            if (parsed)
            {
                infos = std::move(*parsed);
            }
            else
            {
                Platform::Console::Error(ToString() + ": " + path + ": " + parsed.Error());
            }
        }
    }
    // Runs after a failed load too: an empty list makes Roll throw at random instead of replaying.
    SetRollInfos(std::move(infos));
}

void Dice::SetRollInfos(std::vector<RollInfo> infos)
{
    _rollInfoList = std::move(infos);
    // The indices stand for the recordings not yet replayed, so each comes up once before any
    // repeats.
    _rollInfoListIndices.clear();
    for (int index = 0; index < static_cast<int>(_rollInfoList.size()); ++index)
    {
        _rollInfoListIndices.push_back(index);
    }
}

// Draws die by die from the last, within limits that leave the others a sum they can make with 1
// to 6 each. For 11 on 2 dice the first draw is limited to 5 or 6, and the other die takes the 6
// or 5 that is left. The total must lie between count and 6 * count, else low would exceed high.
std::vector<int> Dice::SplitTotal(int total, int count)
{
    std::vector<int> parts(static_cast<std::size_t>(std::max(count, 0)));
    int left = total;
    for (int die = count - 1; die >= 0; --die)
    {
        const int others = die;
        const int low = std::max(1, left - 6 * others);
        const int high = std::min(6, left - others);
        const int part = Platform::Random::Range(low, high + 1);
        parts[static_cast<std::size_t>(die)] = part;
        left -= part;
    }
    return parts;
}

RollInfo Dice::NextRecordedRoll()
{
    if (_rollInfoListIndices.empty())
    {
        // Handing the list to its own setter works because the parameter takes the contents before
        // the member is assigned. The round restarts with all recordings; there must be at least
        // one, which Roll ensures by forcing only when the list is not empty.
        SetRollInfos(std::move(_rollInfoList));
    }
    const int position = Platform::Random::Range(0, static_cast<int>(_rollInfoListIndices.size()));
    const RollInfo info =
        _rollInfoList[static_cast<std::size_t>(_rollInfoListIndices[static_cast<std::size_t>(position)])];
    _rollInfoListIndices.erase(_rollInfoListIndices.begin() + position);
    return info;
}

RollInfo Dice::RandomRoll() const
{
    // value keeps its default, since the landing is not known beforehand; Roll passes no required
    // value with such a throw, so the die does not use it.
    RollInfo info;
    const auto deviate = [](float mean, float deviation) {
        return mean + Platform::Random::Range(-deviation, deviation);
    };
    info.force = {deviate(_throwForce.x, _throwForceDeviation.x), deviate(_throwForce.y, _throwForceDeviation.y),
                  deviate(_throwForce.z, _throwForceDeviation.z)};
    const float u1 = Platform::Random::Value();
    const float u2 = Platform::Random::Value();
    const float u3 = Platform::Random::Value();
    const float u4 = Platform::Random::Value();
    const float u5 = Platform::Random::Value();
    const float u6 = Platform::Random::Value();
    info.rotation = {u1 * 360, u2 * 360, u3 * 360};
    info.torque = {u4 * 50, u5 * 50, u6 * 50};
    return info;
}

void Dice::Roll(std::optional<int> requiredTotal, Platform::Callback<void(int)> complete)
{
    bool forced = false;
    // A total below one per die is logged and dropped, and the throw goes on at random; one above
    // 6 per die is cut down: 13 on 2 dice becomes 12.
    if (requiredTotal && *requiredTotal < _diceCount)
    {
        Platform::Console::Error(ToString() + ": Required value less than number of dice!");
    }
    else if (requiredTotal)
    {
        int total = *requiredTotal;
        if (total > 6 * _diceCount)
        {
            Platform::Console::Error(ToString() + ": Required value " + std::to_string(total) + " more than " +
                                     std::to_string(6 * _diceCount) + "!");
            total = 6 * _diceCount;
        }
        _requiredValues = SplitTotal(total, _diceCount);
        // Without recordings there is nothing to replay: the dice fall as they will.
        forced = !_rollInfoList.empty();
    }
    if (static_cast<int>(_spawnPoints.size()) < _diceCount)
    {
        throw std::out_of_range("_spawnPoints");
    }
    if (!_dieTemplate)
    {
        Platform::Console::Error(ToString() + ": no die template!");
        return;
    }

    if (_restingDice)
    {
        _restingDice->SetActive(false);
    }
    _onComplete = std::move(complete);
    failed = false;
    pending = _diceCount;
    _curRollInfo.assign(static_cast<std::size_t>(_diceCount), {});
    std::vector<Ref<Die>> thrown;
    for (int index = 0; index < _diceCount; ++index)
    {
        Node& node = _dieTemplate->GetNode().Clone(_content ? _content.Get() : &GetNode());
        node.SetActive(true);
        auto* die = node.GetComponent<Die>();
        die->SetCamera(camera.Get());
        const Vector3 spawn = _spawnPoints[static_cast<std::size_t>(index)];
        die->SetStart({spawn.x, spawn.y, spawn.z});
        // The callbacks find their die in _allDice by its number in this throw, which fits just
        // when the list was empty at the start. GetValue also adds up the whole list, so dice left
        // from an earlier throw would count again.
        _allDice.emplace_back(die);
        thrown.emplace_back(die);
        _curRollInfo[static_cast<std::size_t>(index)] = forced ? NextRecordedRoll() : RandomRoll();
    }
    for (int index = 0; index < _diceCount; ++index)
    {
        const auto slot = static_cast<std::size_t>(index);
        const std::optional<int> required = forced ? std::optional<int>(_requiredValues[slot]) : std::nullopt;
        if (thrown[slot])
        {
            thrown[slot]->Roll(required, _curRollInfo[slot], Platform::Callback<void()>(this, [this, index, forced] {
                                   const Die* die = _allDice[static_cast<std::size_t>(index)].Get();
                                   const RollInfo& info = _curRollInfo[static_cast<std::size_t>(index)];
                                   // Only a replay has a landing to check; a random throw falls as it will.
                                   if (forced &&
                                       (!die || !die->Valid().value_or(false) || die->RealValue() != info.value))
                                   {
                                       // A wrong landing changes no value here; it makes
                                       // OnDieSettled log the throw. The total still uses the
                                       // values that Settle worked out.
                                       failed = true;
                                   }
                                   OnDieSettled();
                               }));
        }
    }
}

void Dice::OnDieSettled()
{
    if (--pending > 0)
    {
        return;
    }
    if (failed)
    {
        // One wrong landing logs all the dice, each throw in the JSON form that the recordings
        // use, so the entry concerned can be found among them.
        for (std::size_t index = 0; index < _allDice.size() && index < _curRollInfo.size(); ++index)
        {
            const Die* die = _allDice[index].Get();
            const std::string result =
                die && die->Valid().value_or(false) ? std::to_string(die->RealValue()) : std::string("not valid");
            Platform::Console::Log(ToString() + ": Roll: " + _curRollInfo[index].ToJson() +
                                   ". Result value: " + result);
        }
    }
    // Moved out first because the callback may call Roll, which sets _onComplete anew.
    auto complete = std::move(_onComplete);
    complete(GetValue());
}

void Dice::Clear()
{
    for (const auto& die : _allDice)
    {
        if (die)
        {
            die->GetNode().Destroy();
        }
    }
    _allDice.clear();
}

int Dice::GetValue() const
{
    int total = 0;
    for (const auto& die : _allDice)
    {
        total += die ? die->Value() : 0;
    }
    return total;
}

} // namespace Game::GameEvents::BoardGame
