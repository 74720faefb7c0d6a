#pragma once

#include "engine/core/events.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <string>

namespace OrvelEngine::Video
{

/// What scripts, scene items and subtitles see of a video player.
class IVideoPlayer : public virtual Object
{
public:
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

} // namespace OrvelEngine::Video
