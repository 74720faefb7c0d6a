#pragma once

#include "platform/core/object.h"
#include "platform/routines/routine.h"

#include <string>

namespace Platform
{
enum class ReviewErrorCode
{
    NoError,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
};

struct ReviewRequest
{
    ReviewErrorCode error = ReviewErrorCode::NoError;
    /// What the store needs in order to launch the flow.
    std::string reviewInfo;
};

/// The store's own "rate this game" sheet. Whether the player rated is never told.
class IReviewClient : public virtual Object
{
public:
    /// Whether there is a store to show the sheet.
    virtual bool HasStore() const = 0;
    virtual Routine<ReviewRequest> RequestReviewFlow() = 0;
    virtual Routine<ReviewErrorCode> LaunchReviewFlow(std::string reviewInfo) = 0;
};

/// Has no store behind it: it counts, and logs, that a review was asked for.
class DesktopReviewClient final : public IReviewClient
{
public:
    bool HasStore() const override { return false; }
    Routine<ReviewRequest> RequestReviewFlow() override;
    Routine<ReviewErrorCode> LaunchReviewFlow(std::string reviewInfo) override;

    int LaunchCount() const { return launchCount; }

private:
    int launchCount = 0;
};
} // namespace Platform
