#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/recipient.h"
#include "platform/math/vector.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{
namespace ResourceSystem
{
struct LoadedSprite;
}

struct AnimationFrame
{
    /// Throws std::invalid_argument without a sprite.
    AnimationFrame(Vector2 position, std::shared_ptr<ResourceSystem::LoadedSprite> loadedSprite);

    /// From the item's base position.
    Vector2 Position;
    Vector2 Size;
    std::shared_ptr<ResourceSystem::LoadedSprite> LoadedSprite;
};

/// One entry of a playlist: which block plays, and how.
class AnimationBlockSettings
{
public:
    static void Describe(Type<AnimationBlockSettings>& type);

    int Fps() const { return fps; }
    /// Throws std::invalid_argument below 1.
    void SetFps(int value);

    std::string name;
    /// Passes through the frames; 0 plays without end.
    int loops = 1;
    bool reverse = false;
    bool pingPong = false;

private:
    int fps = 12;
};

/// A named run of frames from one Anim group, and where its playing stands.
class AnimationBlock
{
public:
    static void Describe(Type<AnimationBlock>& type);

    const std::string& Name() const { return name; }
    const std::string& ResourceKey() const { return resGroupName; }

    /// Loads the group when `owner` does not hold it yet. Frames that it lacks are logged and skipped.
    void Load(const ResourceSystem::Recipient& owner);
    void UnLoad(const ResourceSystem::Recipient& owner);

    void Play(const AnimationBlockSettings& value, float speed, bool reverse);
    /// Moves by one frame at most, and gives the seconds it did not use.
    float UpdateFrame(float elapsed);
    void ToggleReverse() { currReverse = !currReverse; }
    bool IsPlaying() const { return playing; }

    /// Over all passes; -1 for a block that plays without end.
    int GetLogicalFramesCount(const AnimationBlockSettings& value) const;
    int CurrentLogicalFrame() const;
    /// Null when there are no frames.
    const AnimationFrame* Frame() const;
    /// `extent`, grown to hold every frame.
    Vector2 GetSize(Vector2 extent) const;

private:
    int FrameCount() const { return static_cast<int>(frames.size()); }
    void StartPass();
    void EndPass();

    std::string name;
    std::string resGroupName;
    std::vector<std::string> namesOfFrames;

    std::vector<AnimationFrame> frames;
    AnimationBlockSettings settings;
    float globalSpeed = 1;
    bool globalReverse = false;
    bool playing = false;
    bool currReverse = false;
    int currFrame = 0;
    int currLoop = 0;
    float currFrameTimer = 0;
    float currFrameDelay = 0;
};
} // namespace OrvelEngine
