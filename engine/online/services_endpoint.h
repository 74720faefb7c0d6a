#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace OrvelEngine::Services
{

/// Where this run's game services are and the values the client shares with them, read from the client file that
/// the services write at each start. It lives in memory for the run only and is never written to the settings.
/// Without it no backend, sign-in or cloud service exists.
struct ServicesEndpoint
{
    /// Such as "http://127.0.0.1:8080", without a trailing slash.
    std::string base;
    /// The password signing value per backend application id ("app.merge", "app.merge.dev").
    std::map<std::string, std::string> signing;
    /// The bytes put in front of and behind the reversed account name.
    std::array<std::uint8_t, 2> passwordMarkers{};
    /// The metadata scramble: the offset, and the replacements of "+", "/" and "=".
    std::uint8_t scrambleOffset = 0;
    char scramblePlus = '-';
    char scrambleSlash = '_';
    char scramblePad = '.';
    /// The remote error log's and the report service's base addresses; empty when the file names none, which keeps
    /// their senders off.
    std::string errorLogUrl;
    std::string reportUrl;
    std::string tournamentSandboxKey;
    std::string tournamentReleaseKey;

    /// "{base}/prod", the backend's routes.
    std::string BackendUrl() const { return base + "/prod"; }
    std::string Signing(const std::string& appName) const;

    static Result<ServicesEndpoint> Parse(const std::string& text);
    static Result<ServicesEndpoint> Load(const std::filesystem::path& file);

    /// The endpoint of this run, or none when the game plays offline.
    static const ServicesEndpoint* Current();
    /// While one is set, the network counts as reachable through the loopback too.
    static void SetCurrent(std::optional<ServicesEndpoint> endpoint);
    /// Takes this run's endpoint from a client file; an empty path, or a file that cannot be read (logged), leaves the
    /// run offline.
    static void UseClientFile(const std::filesystem::path& file);
};

} // namespace OrvelEngine::Services
