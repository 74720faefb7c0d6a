#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

namespace OrvelEngine::Utils
{

/// The settings with the addresses of the two probes: a page with an empty body, and an endpoint that answers 204.
inline constexpr const char* EmptyPageProbeSetting = "ConnectivityProbeUrl";
inline constexpr const char* NoContentProbeSetting = "ConnectivityProbe204Url";

/// Whether the device is on any network. It says nothing about whether a server answers.
bool IsNetworkReachable();

/// Probes the internet and calls `resultAction` once. A probe without an address fails.
void CheckInternetReachabilityAsync(Callback<void(bool)> resultAction);

} // namespace OrvelEngine::Utils
