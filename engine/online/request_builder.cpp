#include "engine/online/request_builder.h"

#include "platform/json/json_mapper.h"
#include "platform/text/format.h"

namespace OrvelEngine::Services
{
namespace
{

/// A request with nothing to say sends no body. The text is written where the last one was, so that the body takes
/// one block of its own size.
void SetJsonBody(const Models::Request& request, HttpRequest& web)
{
    thread_local std::string text;
    WriteJsonText(request, text, JsonOptions{.omitDefaults = true});
    if (text != "{}")
    {
        web.body = text;
    }
}

} // namespace

RequestBuilder::RequestBuilder(std::string baseUrl) : baseUrl(std::move(baseUrl)) {}

std::string RequestBuilder::SerializeToJson(const Models::Request& request)
{
    return ToJsonText(request, JsonOptions{.omitDefaults = true});
}

std::optional<std::string> RequestBuilder::TryCreateUploadHandler(const Models::Request& request)
{
    return request.PayloadBytes();
}

std::string RequestBuilder::CreateQueryString(const Models::Request& request,
                                              const std::optional<std::string>& token) const
{
    std::string url = baseUrl + request.Uri();
    const std::string query = request.ToQueryString();
    if (!query.empty())
    {
        url.append("?").append(query);
    }
    if (request.TokenPlace() == AuthTokenPlace::QueryString && token && !token->empty())
    {
        url.append(query.empty() ? "?" : "&").append("auth=").append(Http::EscapeUrl(*token));
    }
    return url;
}

std::optional<HttpRequest> RequestBuilder::BuildRequest(const Models::Request& request, const AuthHeaders* authHeaders,
                                                        const std::optional<std::string>& token) const
{
    HttpRequest web;
    switch (request.Method())
    {
    case RequestHttpMethod::Get:
        web.method = "GET";
        web.url = CreateQueryString(request, token);
        break;
    case RequestHttpMethod::Put:
        web.method = "PUT";
        web.url = baseUrl + request.Uri();
        // As for a POST.
        SetJsonBody(request, web);
        break;
    case RequestHttpMethod::PutBytes:
        web.method = "PUT";
        web.url = CreateQueryString(request, token);
        web.body = TryCreateUploadHandler(request).value_or(std::string());
        break;
    case RequestHttpMethod::Post:
    case RequestHttpMethod::Patch:
        web.method = "POST";
        web.url = baseUrl + request.Uri();
        SetJsonBody(request, web);
        if (request.Method() == RequestHttpMethod::Patch)
        {
            web.headers.emplace_back("X-HTTP-Method-Override", "PATCH");
        }
        break;
    default:
        logger.Error("Can't create request with method " + ToText(static_cast<int>(request.Method())));
        return std::nullopt;
    }
    web.headers.emplace_back("Content-Type", request.PayloadBytes() ? "application/octet-stream" : "application/json");
    if (authHeaders != nullptr && request.TokenPlace() == AuthTokenPlace::Header)
    {
        web.headers.insert(web.headers.end(), authHeaders->begin(), authHeaders->end());
    }
    return web;
}

std::string RequestBuilder::HideToken(std::string_view url)
{
    std::string shown(url);
    for (std::size_t at = shown.find("auth="); at != std::string::npos; at = shown.find("auth=", at + 1))
    {
        if (at > 0 && (shown[at - 1] == '?' || shown[at - 1] == '&'))
        {
            const std::size_t end = std::min(shown.find('&', at), shown.size());
            shown.replace(at + 5, end - at - 5, "***");
        }
    }
    return shown;
}

} // namespace OrvelEngine::Services
