/*
 * Plays a run of sprite frames taken from a shared animation group. Load resolves the frame names
 * to sprites and offsets, Play sets direction, pass and timing, and UpdateFrame then advances by
 * elapsed seconds. StartPass and EndPass handle the turn from one pass to the next. Frame indices
 * refer to the frames that were loaded, which may be fewer than the names listed.
 */
#include "engine/scenes/animation/animation_block.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/graphics/sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

namespace
{
IResManager<IGraphGroupResource>& Animations()
{
    return *ResManagerProvider::Get<IGraphGroupResource>(ResourceType::Anim);
}
} // namespace

AnimationFrame::AnimationFrame(Vector2 position, std::shared_ptr<ResourceSystem::LoadedSprite> loadedSprite)
    : Position(position), LoadedSprite(std::move(loadedSprite))
{
    if (!LoadedSprite || !LoadedSprite->Sprite)
    {
        throw std::invalid_argument("loadedSprite");
    }
    Size = LoadedSprite->Sprite->Size();
}

void AnimationBlockSettings::Describe(Type<AnimationBlockSettings>& type)
{
    using Self = AnimationBlockSettings;
    // The fps field goes through its accessors, so SetFps checks a value set this way as well.
    type.Field("name", &Self::name)
        .Field("fps", &Self::Fps, &Self::SetFps)
        .Field("loops", &Self::loops)
        .Field("reverse", &Self::reverse)
        .Field("pingPong", &Self::pingPong);
}

void AnimationBlockSettings::SetFps(int value)
{
    if (value < 1)
    {
        throw std::invalid_argument("fps");
    }
    fps = value;
}

void AnimationBlock::Describe(Type<AnimationBlock>& type)
{
    type.Field("name", &AnimationBlock::name)
        .Field("resGroupName", &AnimationBlock::resGroupName)
        .Field("namesOfFrames", &AnimationBlock::namesOfFrames);
}

void AnimationBlock::Load(const Recipient& owner)
{
    if (namesOfFrames.empty())
    {
        EngineLog.Error("Can't get names of frames");
        return;
    }
    if (!Animations().HasResource(resGroupName, owner))
    {
        Animations().LoadResource(resGroupName, owner);
    }
    const auto group = Animations().GetResource(resGroupName);
    if (!group)
    {
        // Frames from an earlier load are kept when the group is not available.
        return;
    }

    frames.clear();
    for (const std::string& frameName : namesOfFrames)
    {
        const Vector2* offset = group->Layout() ? FindValue(*group->Layout(), frameName) : nullptr;
        auto sprite = group->GetLoadedSprite(frameName);
        if (offset && sprite)
        {
            frames.emplace_back(*offset, std::move(sprite));
        }
        else
        {
            EngineLog.ErrorFormat(offset ? "Can't find {0} sprite data" : "Can't find {0} layout data", frameName);
        }
    }
}

void AnimationBlock::UnLoad(const Recipient& owner)
{
    // Lets go of the sprites before the group they came from is unloaded.
    frames.clear();
    playing = false;
    // Several blocks of an item may share one group.
    if (Animations().HasResource(resGroupName, owner))
    {
        Animations().UnLoadResource(resGroupName, owner);
    }
}

void AnimationBlock::Play(const AnimationBlockSettings& value, float speed, bool reverse)
{
    settings = value;
    globalSpeed = speed;
    globalReverse = reverse;
    // Seconds for one frame at speed 1: 10 fps gives 0.1. SetFps keeps the divisor at 1 or more.
    currFrameDelay = 1.0f / static_cast<float>(settings.Fps());
    if (frames.empty())
    {
        return;
    }
    playing = true;
    // Global reverse replays the whole sequence from its end, so with 3 loops it starts at pass 2
    // and counts down to 0.
    currLoop = globalReverse ? settings.loops - 1 : 0;
    const bool onWayBack = settings.pingPong && (currLoop & 1) != 0;
    // Two reversals cancel out. With pingPong and 2 loops, global reverse starts on pass 1, which
    // normally runs backward, so it is played forward.
    currReverse = (settings.reverse != globalReverse) != onWayBack;
    StartPass();
}

void AnimationBlock::StartPass()
{
    currFrame = currReverse ? FrameCount() - 1 : 0;
    // The timer is the position within the frame: it rises from 0 to the delay going forward and
    // falls back to 0 in reverse. ToggleReverse can therefore turn in mid-frame without adjusting
    // it.
    currFrameTimer = currReverse ? currFrameDelay : 0;
}

float AnimationBlock::UpdateFrame(float elapsed)
{
    if (!playing)
    {
        // Nothing is used, so the caller has the full time left over.
        return elapsed;
    }
    currFrameTimer += (currReverse ? -globalSpeed : globalSpeed) * elapsed;
    // How far the timer has passed the end it is heading for. Exactly 0 already moves on to the
    // next frame.
    const float overrun = currReverse ? -currFrameTimer : currFrameTimer - currFrameDelay;
    if (overrun < 0)
    {
        return 0;
    }

    const int next = currFrame + (currReverse ? -1 : 1);
    if (next >= 0 && next < FrameCount())
    {
        currFrame = next;
        currFrameTimer = currReverse ? currFrameDelay : 0;
    }
    else
    {
        EndPass();
    }
    // A frame far shorter than the time given is lost in the rounding of the subtraction, and would leave all of the
    // time for the next call: such a frame takes the rest of it, so that the caller's stepping comes to an end.
    const float leftover = overrun > 0 ? overrun / globalSpeed : 0;
    return leftover < elapsed ? leftover : 0;
}

void AnimationBlock::EndPass()
{
    if (settings.loops != 0)
    {
        // With 3 loops, forward play stops after pass 2 and global reverse after pass 0. The
        // current frame stays, so Frame still gives the last picture.
        if (globalReverse ? currLoop < 1 : currLoop + 1 >= settings.loops)
        {
            playing = false;
            return;
        }
        currLoop += globalReverse ? -1 : 1;
    }
    // Flips the direction when pingPong is set and keeps it otherwise.
    currReverse = currReverse != settings.pingPong;
    StartPass();
}

int AnimationBlock::GetLogicalFramesCount(const AnimationBlockSettings& value) const
{
    return value.loops < 1 ? -1 : FrameCount() * value.loops;
}

int AnimationBlock::CurrentLogicalFrame() const
{
    // Counts steps in the direction of play. With 5 frames, frame 3 of a backward pass 1 is step 1
    // of that pass, and 1 + 5 gives 6.
    return (currReverse ? FrameCount() - 1 - currFrame : currFrame) + FrameCount() * currLoop;
}

const AnimationFrame* AnimationBlock::Frame() const
{
    // The index outlives UnLoad, which empties the frames without resetting it, so it is checked
    // here.
    return currFrame < FrameCount() ? &frames[static_cast<std::size_t>(currFrame)] : nullptr;
}

Vector2 AnimationBlock::GetSize(Vector2 extent) const
{
    for (const AnimationFrame& frame : frames)
    {
        // An extent of 100 by 50 and a 40 by 20 frame at (80, 10) give the corner (120, 30), and
        // so 120 by 50.
        const Vector2 corner = frame.Position + frame.Size;
        extent = {std::max(extent.x, corner.x), std::max(extent.y, corner.y)};
    }
    return extent;
}
} // namespace OrvelEngine
