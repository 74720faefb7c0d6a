#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"

#include <memory>
#include <string>

namespace Platform
{
class IReviewClient;
class JsonMapper;
} // namespace Platform

namespace Game::RemoteConfig::Models
{
/// The remote key "rate_us_config". A member that its text lacks is 0.
struct RateUsRemoteConfig
{
    static const RateUsRemoteConfig Default;

    /// Only 1 enables the prompt.
    int CanShow = 0;
    int StartLevel = 0;
    int Diamonds = 0;

    std::string ToJson() const;
    void MapJson(JsonMapper& json);
};
} // namespace Game::RemoteConfig::Models

namespace Game::Helpers
{
/// Decides whether the player may be asked to rate the game, and runs the store's review flow, once for good.
class IRateUsController : public virtual Object
{
public:
    static void Describe(Type<IRateUsController>& type);

    virtual bool RateUsShown() const = 0;
    virtual bool CanShowRateUs() const = 0;
    /// Whether this device has a store to leave a review in. Without one the player is not invited.
    virtual bool HasStore() const = 0;
    /// What the caller gives as thanks when `Show` reports true.
    virtual int RewardDiamondsCount() const = 0;
    /// The callback is told whether the flow ran.
    virtual void Show(Callback<void(bool)> onFinishResult = {}) = 0;
};

class RateUsController final : public IRateUsController
{
public:
    /// Needs the database and the remote configuration. Without a player it never asks.
    explicit RateUsController(std::shared_ptr<IReviewClient> reviewClient);

    bool RateUsShown() const override { return rateUsShown; }
    bool CanShowRateUs() const override;
    bool HasStore() const override;
    int RewardDiamondsCount() const override { return model.Diamonds; }
    void Show(Callback<void(bool)> onFinishResult = {}) override;

private:
    void RefreshSettings();
    Routine<> LaunchReviewFlow(Callback<void(bool)> onFinishResult);

    std::shared_ptr<IReviewClient> reviewClient;
    RemoteConfig::Models::RateUsRemoteConfig model;
    bool rateUsShown;
    bool showInProgress = false;
};
} // namespace Game::Helpers
