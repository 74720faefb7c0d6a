#pragma once

#include "engine/core/logger.h"
#include "engine/online/request.h"
#include "platform/net/http.h"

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

    /// None, after an error line, for a method it does not know. `authHeaders` apply only to a token in the header.
    std::optional<HttpRequest> BuildRequest(const Models::Request& request, const AuthHeaders* authHeaders,
                                            const std::optional<std::string>& token) const;
    /// The base address, the path, the query, and then the token when the model puts it there.
    std::string CreateQueryString(const Models::Request& request, const std::optional<std::string>& token) const;

    /// Compact JSON with every member that holds its default left out.
    static std::string SerializeToJson(const Models::Request& request);
    static std::optional<std::string> TryCreateUploadHandler(const Models::Request& request);

    /// `url` with the value of any "auth" query parameter hidden, for log lines.
    static std::string HideToken(std::string_view url);

private:
    std::string baseUrl;
    ConsoleLogger logger{"RequestBuilder"};
};

} // namespace OrvelEngine::Services
