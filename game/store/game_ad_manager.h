#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/callback.h"

#include <string>

namespace Game::Ads
{

/// Rewarded videos. A game may run without them: use `Container::TryGet`, and hide the control while it gives null.
class IGameAdManager : public virtual Object
{
public:
    virtual bool Enabled() const = 0;
    virtual bool CanShowRewardedAd() const = 0;
    /// Waits a while for a video if none is ready. `completeAction` learns whether the reward was earned.
    virtual void ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction) = 0;
};

} // namespace Game::Ads
