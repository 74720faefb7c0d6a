/*
 * Answers both review steps with success after waiting for the next frame; only the launch raises
 * the count, and it ignores the review info given.
 */
#include "platform/services/in_app_review.h"

#include "platform/core/console.h"
#include "platform/objects/waits.h"

namespace Platform
{
Routine<ReviewRequest> DesktopReviewClient::RequestReviewFlow()
{
    co_await NextFrame();
    co_return ReviewRequest{};
}

Routine<ReviewErrorCode> DesktopReviewClient::LaunchReviewFlow(std::string)
{
    co_await NextFrame();
    ++launchCount;
    Console::Log("Recorded a request for a review; there is no store to show it");
    co_return ReviewErrorCode::NoError;
}
} // namespace Platform
