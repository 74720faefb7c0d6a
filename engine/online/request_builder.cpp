#include "engine/online/request_builder.h"

#include "platform/json/json_mapper.h"
#include "platform/net/url_escapes.h"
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
    std::string url;
    AppendQueryString(url, request, token);
    return url;
}

void RequestBuilder::AppendQueryString(std::string& url, const Models::Request& request,
                                       const std::optional<std::string>& token) const
{
    url.append(baseUrl).append(request.Uri());
    const std::string query = request.ToQueryString();
    if (!query.empty())
    {
        url.append("?").append(query);
    }
    if (request.TokenPlace() == AuthTokenPlace::QueryString && token && !token->empty())
    {
        url.append(query.empty() ? "?" : "&").append("auth=");
        Http::AppendEscapedUrl(url, *token);
    }
}

bool RequestBuilder::BuildRequest(const Models::Request& request, std::shared_ptr<const AuthHeaders> authHeaders,
                                  const std::optional<std::string>& token, HttpRequest& web) const
{
    std::size_t ownHeaders = 0;
    const auto setHeader = [&web, &ownHeaders](std::string_view name, std::string_view value) {
        if (ownHeaders == web.headers.size())
        {
            web.headers.emplace_back();
        }
        web.headers[ownHeaders].first.assign(name);
        web.headers[ownHeaders].second.assign(value);
        ++ownHeaders;
    };
    web.url.clear();
    web.body.clear();
    switch (request.Method())
    {
    case RequestHttpMethod::Get:
        web.method.assign("GET");
        AppendQueryString(web.url, request, token);
        break;
    case RequestHttpMethod::Put:
        web.method.assign("PUT");
        web.url.append(baseUrl).append(request.Uri());
        // As for a POST.
        SetJsonBody(request, web);
        break;
    case RequestHttpMethod::PutBytes:
        web.method.assign("PUT");
        AppendQueryString(web.url, request, token);
        web.body.assign(request.PayloadBytes().value_or(std::string()));
        break;
    case RequestHttpMethod::Post:
    case RequestHttpMethod::Patch:
        web.method.assign("POST");
        web.url.append(baseUrl).append(request.Uri());
        SetJsonBody(request, web);
        if (request.Method() == RequestHttpMethod::Patch)
        {
            setHeader("X-HTTP-Method-Override", "PATCH");
        }
        break;
    default:
        logger.Error("Can't create request with method " + ToText(static_cast<int>(request.Method())));
        return false;
    }
    setHeader("Content-Type", request.PayloadBytes() ? "application/octet-stream" : "application/json");
    web.headers.resize(ownHeaders);
    web.sharedHeaders = authHeaders && !authHeaders->empty() && request.TokenPlace() == AuthTokenPlace::Header
                            ? std::move(authHeaders)
                            : nullptr;
    return true;
}

std::string RequestBuilder::ShownUrl(const Models::Request& request, bool withToken) const
{
    std::string url;
    if (request.Method() == RequestHttpMethod::Get || request.Method() == RequestHttpMethod::PutBytes)
    {
        AppendQueryString(url, request, withToken ? std::optional<std::string>("-") : std::nullopt);
    }
    else
    {
        url.append(baseUrl).append(request.Uri());
    }
    return HideToken(url);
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
