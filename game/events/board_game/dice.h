#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/math/dice_physics.h"
#include "platform/math/vector.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/ui_component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class JsonMapper;
class Sprite;
class Texture;
} // namespace Platform

namespace Game::GameEvents::BoardGame
{

/// The orthographic view of the dice tray: it looks down onto the floor at `tilt` degrees from the horizontal, and
/// shows `OrthographicSize` die units above and below its node's centre. Positions come out in the node's space.
class DiceCamera final : public UiComponent
{
public:
    static void Describe(Type<DiceCamera>& type);

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float Tilt() const { return tilt; }

    /// A point of the tray in canvas units from the node's centre.
    Vector2 Project(Platform::DicePhysics::Vec3 point) const;
    /// The unit direction from the tray towards the viewer: faces turned to it are seen.
    Platform::DicePhysics::Vec3 TowardsViewer() const;

private:
    float orthographicSize = 5;
    float tilt = 55;
};

/// One die of the board: a cube of the dice physics, drawn as the parallelograms of the faces turned to the camera
/// over a soft shadow. A throw replays a recorded start; before it the face pictures are turned about so that the
/// face the recording lands on shows the value wanted.
class Die final : public Platform::Graphic
{
public:
    static void Describe(Type<Die>& type);

    Die();

    /// For face f (value f + 1), the index of its picture in `materials`.
    std::vector<int> materialsMap = {0, 1, 2, 3, 4, 5};
    /// The pictures of the faces, by sprite name in `spriteGroup`; they must share one atlas with `shadowSprite`.
    std::vector<std::string> materials;
    std::string shadowSprite;
    std::string spriteGroup;

    /// The face actually on top after the throw; -1 when it could not be told.
    int RealValue() const { return realValue; }
    /// The value the board is told: the picture on top.
    int Value() const { return value; }
    std::optional<bool> Valid() const { return valid; }
    bool Rolling() const { return _rolling; }

    /// Starts the throw: the rotation, then the impulse and the torque of `info`; `onComplete` runs once the die has
    /// settled.
    void Roll(std::optional<int> required, const struct RollInfo& info, Platform::Callback<void()> onComplete);
    /// Places the die in the tray; the throw starts from there.
    void SetStart(Platform::DicePhysics::Vec3 position);
    void SetCamera(const DiceCamera* value) { camera = value; }

    /// Advances whole fixed steps for `seconds` of play, carrying the rest to the next call, and settles the die when
    /// its body sleeps. The frame calls it with the frame's time.
    void Advance(float seconds);

    const Platform::DicePhysics::Body& Body() const { return _rigidbody; }
    /// The picture names in use for the current throw, by material slot.
    const std::vector<std::string>& MappedMaterials() const { return _mappedMaterials; }

    const Platform::Texture* MainTexture() const override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void PopulateMesh(Platform::Mesh& target) override;

private:
    void RemapFaces();
    void Settle();
    const std::shared_ptr<Platform::Sprite>& SpriteOf(const std::string& name);

    /// The faces' directions in the die's space, for the values 1 to 6, and the same in whole numbers.
    static constexpr const Platform::DicePhysics::Vec3 (&_sideVectors)[6] = Platform::DicePhysics::FaceDirections;
    static constexpr int _sideVectorsInt[6][3] = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

    int realValue = 0;
    int value = 0;
    std::optional<bool> valid;
    Platform::DicePhysics::Body _rigidbody;
    Platform::DicePhysics::Vec3 start;
    float carried = 0;
    std::vector<std::string> _defMaterials;
    std::vector<std::string> _mappedMaterials;
    bool _rolling = false;
    Platform::Callback<void()> _onComplete;
    int _expectedValue = 0;
    std::optional<int> _requiredValue;
    Ref<const DiceCamera> camera;
    std::vector<std::pair<std::string, std::shared_ptr<Platform::Sprite>>> sprites;
};

/// Plays no sound of its own when a die hits the tray: the board plays the throw's sound.
class DieSound final : public Component
{
public:
    static void Describe(Type<DieSound>& type);

    float minImpactVelocity = 0.1f;
    float maxImpactVelocity = 1.0f;

    void OnContact(float speed);
};

/// A recorded throw: the die's start rotation (Euler degrees), its torque and impulse, and the face it lands on
/// when replayed (0 for a random throw).
struct RollInfo
{
    Platform::DicePhysics::Vec3 rotation;
    Platform::DicePhysics::Vec3 torque;
    Platform::DicePhysics::Vec3 force;
    int value = 0;

    void MapJson(Platform::JsonMapper& json);
    /// Nothing for text that is not one recorded throw.
    static std::optional<RollInfo> FromJson(std::string_view text);
    std::string ToJson() const;
};

/// The dice of the board. The board decides the total; the dice replay recorded throws (config.json beside the
/// scene) with their faces turned so that they show it.
class Dice final : public UiComponent
{
public:
    static void Describe(Type<Dice>& type);

    int _diceCount = 2;
    Vector3 _throwForce;
    Vector3 _throwForceDeviation;
    /// One start per die, in die units of the tray.
    std::vector<Vector3> _spawnPoints;
    Ref<Node> _content;
    /// Pictures of dice lying in the tray until the first throw brings real ones; optional.
    Ref<Node> _restingDice;
    Ref<Die> _dieTemplate;
    Ref<DiceCamera> camera;

    /// Throws the dice; `onComplete` gets the total shown. A total from the dice count to six times it is split
    /// over the dice and thrown from the recordings; any other total, or none, throws at random.
    void Roll(std::optional<int> requiredTotal, Platform::Callback<void(int)> onComplete);
    /// Destroys the dice of the last throw.
    void Clear();
    int GetValue() const;
    /// The config.json beside the scene; empty when the scene's path is unknown.
    const std::string& ConfigPath();

    /// Replaces the recorded throws, refilling the bag.
    void SetRollInfos(std::vector<RollInfo> infos);
    const std::vector<RollInfo>& RollInfos() const { return _rollInfoList; }
    const std::vector<Ref<Die>>& AllDice() const { return _allDice; }
    const std::vector<RollInfo>& CurrentRollInfos() const { return _curRollInfo; }

    /// The split of `total` over `count` dice, from the last die to the first, each part uniform within what the
    /// dice still to serve can make up.
    static std::vector<int> SplitTotal(int total, int count);

protected:
    void OnCreate() override;

private:
    void LoadRollInfos();
    RollInfo NextRecordedRoll();
    RollInfo RandomRoll() const;
    void OnDieSettled();

    std::optional<std::string> _configPath;
    std::vector<int> _requiredValues;
    std::vector<Ref<Die>> _allDice;
    std::vector<RollInfo> _curRollInfo;
    std::vector<RollInfo> _rollInfoList;
    std::vector<int> _rollInfoListIndices;
    Platform::Callback<void(int)> _onComplete;
    int pending = 0;
    bool failed = false;
};

} // namespace Game::GameEvents::BoardGame
