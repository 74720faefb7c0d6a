/*
 * Plays a sequence of frame blocks on the node's sprite renderer. Load resolves the settings by
 * block name into a playlist of pointers, so neither list may change while the playlist holds
 * them. Rewind goes to the start of a pass; OnUpdate then spends the elapsed time on the current
 * block and moves on to the next block, the next pass or the end. ShowFrame displays the current
 * frame. currBlock, currFrame and currReverse together mark the place in the sequence.
 */
#include "engine/scenes/items/scene_item_animation.h"

#include "engine/core/logger.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/scenes/base/layout_position.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
using namespace ResourceSystem;

void SceneItemAnimation::Describe(Platform::Type<SceneItemAnimation>& type)
{
    using Self = SceneItemAnimation;
    // The playlist points into the two lists, so it is dropped when either is replaced.
    const auto setPlaylist = [](Self& self, std::vector<AnimationBlockSettings> value) {
        // Until Load builds the playlist again there is no current block: Rewind logs a warning,
        // and a running animation stops at its next update.
        self.playlistItems.clear();
        self.animationBlockSettings = std::move(value);
    };
    const auto setBlocks = [](Self& self, std::vector<AnimationBlock> value) {
        self.playlistItems.clear();
        self.blocks = std::move(value);
    };
    type.Base<AnimatedSceneItem>()
        .Base<IAnimationEntity>()
        .Base<Effects::ISupportEffects>()
        .Field("speed", &Self::speed)
        .Field("reverse", &Self::reverse)
        .Field("pingPong", &Self::pingPong)
        .Field("loops", &Self::loops)
        .Field("autoStart", &Self::autoStart)
        .Field("showStoped", &Self::showStoped)
        .Field("basePosition", &Self::basePosition)
        .Field("animationBlockSettings", &Self::animationBlockSettings, setPlaylist)
        .Field("blocks", &Self::blocks, setBlocks)
        .Property("Speed", &Self::Speed, &Self::SetSpeed)
        .Property("Reverse", &Self::Reverse, &Self::SetReverse)
        .Property("PingPong", &Self::PingPong, &Self::SetPingPong)
        .Property("Loops", &Self::Loops, &Self::SetLoops)
        .Property("AutoStart", &Self::AutoStart, &Self::SetAutoStart)
        .Property("ShowStoped", &Self::ShowStoped, &Self::SetShowStoped)
        .Property("BasePosition", &Self::BasePosition, &Self::SetBasePosition)
        .Property("Paused", &Self::Paused, [](Self& self, bool value) { self.paused = value; })
        .Property("CurrentFrame", &Self::CurrentFrame)
        .Property("LoadedSprite", &Self::GetLoadedSprite)
        .Property("AnimationRect", &Self::AnimationRect)
        .Property("OnAnimationEndHandler", &Self::OnAnimationEndHandler)
        .Method("Play", &Self::Play)
        .Method("Restart", &Self::Restart)
        .Method("Stop", &Self::Stop)
        .Method("IsPlaying", &Self::IsPlaying)
        .Method("GetTotalFramesCount", &Self::GetTotalFramesCount);
}

void SceneItemAnimation::OnAttach()
{
    AnimatedSceneItem::OnAttach();
    spriteRenderer = &GetNode().GetOrAddComponent<SpriteRenderer>();
}

std::vector<ResourceLoadTask> SceneItemAnimation::GetResourcesForLoading()
{
    std::vector<ResourceLoadTask> tasks;
    for (const AnimationBlock& block : blocks)
    {
        ResourceLoadTask task(ResourceType::Anim, block.ResourceKey(), this);
        if (std::ranges::find(tasks, task) == tasks.end())
        {
            tasks.push_back(std::move(task));
        }
    }
    return tasks;
}

void SceneItemAnimation::OrderedInit()
{
    // Records the default pose before Load, which may show a frame and so move the item.
    AnimatedSceneItem::OrderedInit();
    if (GetComponent<LayoutPosition>())
    {
        // With a LayoutPosition the base is taken from where the item now stands, and before Load,
        // whose frames are placed from it.
        basePosition = Position();
    }
    Load();
}

void SceneItemAnimation::Load()
{
    loaded = true;
    allFrames = 0;
    frameSize = {};
    allFramesSize = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    std::map<std::string, AnimationBlock*> blocksByName;
    for (AnimationBlock& block : blocks)
    {
        block.Load(this);
        allFramesSize = block.GetSize(allFramesSize);
        if (!blocksByName.emplace(block.Name(), &block).second)
        {
            // Settings refer to blocks by name, so a duplicate would make the choice ambiguous.
            throw std::invalid_argument("'" + Name() + "' has two blocks named '" + block.Name() + "'");
        }
    }

    playlistItems.clear();
    for (const AnimationBlockSettings& settings : animationBlockSettings)
    {
        const auto block = blocksByName.find(settings.name);
        if (block == blocksByName.end())
        {
            EngineLog.ErrorFormat("Can't find block by name \"{0}\"", settings.name);
            continue;
        }
        playlistItems.push_back({&settings, block->second});
        // A block can be listed more than once with different settings. For A, B, A with 4, 6 and
        // 4 logical frames allFrames is 14.
        allFrames += block->second->GetLogicalFramesCount(settings);
    }
    Rewind(autoStart);
}

void SceneItemAnimation::OnEnable()
{
    if (!loaded)
    {
        // Its node started switched off, so the scene's initialisation passed it over.
        OrderedInit();
    }
    else if (autoStart)
    {
        // Switching the node back on starts from the beginning, not from where it was.
        Play();
    }
}

void SceneItemAnimation::OnDestroy()
{
    // The playlist points into blocks, so it goes first.
    playlistItems.clear();
    for (AnimationBlock& block : std::exchange(blocks, {}))
    {
        block.UnLoad(this);
    }
}

Rect SceneItemAnimation::AnimationRect() const
{
    const Vector2 size = allFramesSize * Scale();
    return {basePosition.x, basePosition.y, size.x, size.y};
}

void SceneItemAnimation::Play()
{
    Rewind(true);
}

void SceneItemAnimation::Restart()
{
    // Rewinds without playing; the starting frame is shown if showStoped is set.
    Rewind(false);
}

void SceneItemAnimation::Rewind(bool play)
{
    if (playlistItems.empty())
    {
        EngineLog.WarningFormat("[{0}] Block sequence not found.", Name());
        return;
    }
    currReverse = reverse;
    currLoop = 0;
    // Needs currReverse set: with 3 blocks and 14 frames a reversed pass starts at block 2 and
    // frame 13. StartBlock then uses currBlock.
    GoToStartOfPass();
    StartBlock();
    playing = play;
    paused = false;
    if (play || showStoped)
    {
        ShowFrame();
    }
}

void SceneItemAnimation::Stop()
{
    // Clearing the flag first raises the handler once per run and lets a listener call Play from
    // within it.
    if (!std::exchange(playing, false))
    {
        return;
    }
    OnAnimationEndHandler.Invoke();
    // A listener may have started it again.
    if (!showStoped && !playing)
    {
        spriteRenderer->SetSprite(nullptr);
        spriteRenderer->SetMaterial(nullptr);
        SetPosition(basePosition);
    }
}

void SceneItemAnimation::Cancel(bool callOnComplete)
{
    Stop();
    // An endless animation, with loops at 0 or less, has no completion to report.
    if (callOnComplete && loops > 0)
    {
        onComplete();
    }
}

void SceneItemAnimation::SetReverse(bool value)
{
    if (playing && value != reverse && CurrentBlock())
    {
        CurrentBlock()->ToggleReverse();
    }
    reverse = currReverse = value;
}

AnimationBlock* SceneItemAnimation::CurrentBlock() const
{
    return currBlock < std::ssize(playlistItems) ? playlistItems[static_cast<std::size_t>(currBlock)].block : nullptr;
}

void SceneItemAnimation::GoToStartOfPass()
{
    currBlock = currReverse ? static_cast<int>(playlistItems.size()) - 1 : 0;
    currFrame = currReverse ? allFrames - 1 : 0;
}

void SceneItemAnimation::StartBlock()
{
    const AnimationPlaylistItem& item = playlistItems[static_cast<std::size_t>(currBlock)];
    item.block->Play(*item.settings, speed, currReverse);
}

bool SceneItemAnimation::HasNextBlock() const
{
    const int next = currBlock + Direction();
    return next >= 0 && next < std::ssize(playlistItems);
}

void SceneItemAnimation::StartNextPass()
{
    ++currLoop;
    const int lastFrame = currFrame;
    // Flips the direction when pingPong is set and keeps it otherwise.
    currReverse = currReverse != pingPong;
    GoToStartOfPass();
    if (pingPong)
    {
        // The new pass begins on the frame where the last one ended, so the counter stays.
        currFrame = lastFrame;
    }
    StartBlock();
}

void SceneItemAnimation::OnUpdate()
{
    bool frameChanged = false;
    // For endless animations, the time left when the last pass ended. It is empty until a pass has
    // ended in this update, so the first one cannot match.
    std::optional<float> timeAtLastPass;
    // UpdateFrame returns the time it left over, so one long update can run through several
    // frames, blocks or passes; the result is drawn once, after the loop.
    for (float time = Time::DeltaTime(); playing && !paused && time > 0;)
    {
        AnimationBlock* block = CurrentBlock();
        if (!block)
        {
            return Stop();
        }
        const int frameBefore = block->CurrentLogicalFrame();
        time = block->UpdateFrame(time);
        if (block->CurrentLogicalFrame() != frameBefore)
        {
            currFrame += Direction();
            frameChanged = true;
        }
        if (block->IsPlaying())
        {
            continue;
        }

        if (HasNextBlock())
        {
            currBlock += Direction();
            // The next block opens on a frame of its own, which the comparison above does not see:
            // after frame 3 of a 4-frame block the counter goes to 4.
            currFrame += Direction();
            StartBlock();
        }
        else if (loops > 0 && currLoop + 1 >= loops)
        {
            // currLoop counts the passes finished before this one: with loops at 3 the third pass
            // ends at currLoop 2, and 2 + 1 reaches 3.
            return Complete(frameChanged);
        }
        else if (loops <= 0 && std::exchange(timeAtLastPass, time) == time)
        {
            // A whole pass took no time, so no block has frames and no further pass will take any.
            return Stop();
        }
        else
        {
            StartNextPass();
        }
        frameChanged = true;
    }
    if (frameChanged)
    {
        ShowFrame();
    }
}

void SceneItemAnimation::Complete(bool frameChanged)
{
    if (frameChanged && showStoped)
    {
        ShowFrame();
    }
    Stop();
    onComplete();
}

void SceneItemAnimation::ShowFrame()
{
    const AnimationFrame* frame = CurrentBlock()->Frame();
    if (!frame)
    {
        return;
    }
    if (spriteRenderer->GetSprite() != frame->LoadedSprite->Sprite)
    {
        spriteRenderer->SetSprite(frame->LoadedSprite->Sprite);
    }
    defaultMaterial = frame->LoadedSprite->SpriteMaterial;
    SetMaterial(defaultMaterial);
    // The sprite's own material has just replaced the current one, so effects go on again after
    // it. The check keeps Effects() from adding a component to an item without effects.
    if (HasEffectsInstance())
    {
        Effects()->Apply();
    }
    // With the base at (100, 50), a frame offset of (10, 4) and a scale of (2, 2) the item goes to
    // (120, 58).
    SetPosition(basePosition + frame->Position * Scale());
    frameSize = frame->Size;
}

std::shared_ptr<Material> SceneItemAnimation::GetMaterial() const
{
    return spriteRenderer->GetMaterial();
}

void SceneItemAnimation::SetMaterial(std::shared_ptr<Material> material)
{
    // Null brings back the material of the last frame shown.
    spriteRenderer->SetMaterial(material ? std::move(material) : defaultMaterial);
}

std::shared_ptr<LoadedSprite> SceneItemAnimation::GetLoadedSprite() const
{
    const AnimationFrame* frame = CurrentBlock() ? CurrentBlock()->Frame() : nullptr;
    return frame ? frame->LoadedSprite : nullptr;
}

Effects::ShaderEffects* SceneItemAnimation::Effects()
{
    return &GetNode().GetOrAddComponent<Effects::ShaderEffects>();
}

bool SceneItemAnimation::HasEffectsInstance() const
{
    return GetComponent<Effects::ShaderEffects>() != nullptr;
}
} // namespace OrvelEngine
