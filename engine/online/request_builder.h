#pragma once

#include "engine/core/logger.h"
#include "engine/online/request.h"
#include "platform/net/http.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::Services
{

/// The headers that authorise a request, in the order they are set.
using AuthHeaders = HttpHeaders;

/// Turns request models into HTTP requests against one base address.
class RequestBuilder
{
public:
    explicit RequestBuilder(std::string baseUrl);

    const std::string& BaseUrl() const { return baseUrl; }

    /// Builds into `web`, whose room serves again: its texts and own headers are written over, and the authorising
    /// headers are shared, not copied. False, after an error line, for a method it does not know. `authHeaders` apply
    /// only to a token in the header.
    bool BuildRequest(const Models::Request& request, std::shared_ptr<const AuthHeaders> authHeaders,
                      const std::optional<std::string>& token, HttpRequest& web) const;
    /// The base address, the path, the query, and then the token when the model puts it there.
    std::string CreateQueryString(const Models::Request& request, const std::optional<std::string>& token) const;
    /// The address of `request` as BuildRequest makes it, with any token hidden, for log lines. `withToken` tells
    /// whether a token went with it.
    std::string ShownUrl(const Models::Request& request, bool withToken) const;

    /// Compact JSON with every member that holds its default left out.
    static std::string SerializeToJson(const Models::Request& request);
    static std::optional<std::string> TryCreateUploadHandler(const Models::Request& request);

    /// `url` with the value of any "auth" query parameter hidden, for log lines.
    static std::string HideToken(std::string_view url);

private:
    /// Writes the address into `url`, in place.
    void AppendQueryString(std::string& url, const Models::Request& request,
                           const std::optional<std::string>& token) const;

    std::string baseUrl;
    ConsoleLogger logger{"RequestBuilder"};
};

} // namespace OrvelEngine::Services
