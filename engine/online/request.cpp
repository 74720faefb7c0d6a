#include "engine/online/request.h"

#include "engine/online/linq_helper.h"
#include "platform/json/json_mapper.h"
#include "platform/net/http.h"
#include "platform/net/url_escapes.h"

namespace OrvelEngine::Services::Models
{

std::string Request::ToQueryString() const
{
    std::string text;
    for (const auto& [key, value] : LinqHelper::ToKeyValue(ToJson(*this)))
    {
        text.append(text.empty() ? "" : "&").append(Http::EscapeUrl(key)).append("=").append(Http::EscapeUrl(value));
    }
    return text;
}

} // namespace OrvelEngine::Services::Models
