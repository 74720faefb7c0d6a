#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <optional>
#include <string>

namespace Game::Ads
{

/// What the ad network reports of a video that was shown.
struct ImpressionData
{
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    /// In US dollars.
    std::optional<double> revenue;
};

/// Rewarded videos. A game may run without them: use `Container::TryGet`, and hide the control while it gives null.
class IGameAdManager : public virtual Object
{
public:
    /// The placement's source, and the error.
    OrvelEvent<const std::string&, const std::string&> OnRewardedVideoFailed;
    /// The placement's source, the placement, and the impression if there is one.
    OrvelEvent<const std::string&, const std::string&, const ImpressionData*> OnRewardedVideoReward;

    virtual bool Enabled() const = 0;
    virtual bool CanShowRewardedAd() const = 0;
    /// Waits a while for a video if none is ready. `completeAction` learns whether the reward was earned.
    virtual void ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction) = 0;
};

} // namespace Game::Ads
