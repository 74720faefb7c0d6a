#pragma once

#include "engine/core/events.h"
#include "platform/core/callback.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <memory>
#include <string>

namespace Platform
{
class Material;
class Mesh;
class Texture;
} // namespace Platform

namespace OrvelEngine::Video
{

/// What scripts, scene items and subtitles see of a video player.
class IVideoPlayer : public virtual Object
{
public:
    static void Describe(Type<IVideoPlayer>& type);

    /// "group:name" of the video resource.
    virtual const std::string& VideoKey() const = 0;
    virtual bool IsPlaying() const = 0;
    /// Seconds played.
    virtual float Current() const = 0;
    /// From 0 to 1.
    virtual float Progress() const = 0;
    virtual bool Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    /// Raised after each newly shown frame, with its index and time in seconds.
    virtual IOrvelEvent<int, float>& OnFrameChanged() = 0;
    virtual Vector2 Size() const = 0;
    virtual void SetSize(Vector2 value) = 0;
    virtual Vector2 GetVideoFrameSize() const = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

/// The UI graphic that a canvas video player draws through: the player hands it its geometry, tells it when a rebuild
/// is worth doing and gives it the texture to draw.
class ICanvasVideoRenderer : public virtual Object
{
public:
    using PopulateMeshAction = Callback<void(Mesh&)>;
    using RebuildFunc = Callback<bool()>;
    using TextureFunc = Callback<std::shared_ptr<Texture>()>;

    virtual std::shared_ptr<Material> GetMaterial() const = 0;
    virtual void SetMaterial(std::shared_ptr<Material> value) = 0;
    virtual const PopulateMeshAction& OnPopulateMeshAction() const = 0;
    virtual void SetOnPopulateMeshAction(PopulateMeshAction value) = 0;
    virtual const RebuildFunc& OnRebuild() const = 0;
    virtual void SetOnRebuild(RebuildFunc value) = 0;
    virtual const TextureFunc& GetTexureFunc() const = 0;
    virtual void SetGetTexureFunc(TextureFunc value) = 0;
    virtual void SetVerticesDirty() = 0;
    virtual void SetMaterialDirty() = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

} // namespace OrvelEngine::Video
