#pragma once

#include "engine/core/vocabulary.h"
#include "platform/json/json_fwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace OrvelEngine::Services
{

/// How a request travels: `PutBytes` sends raw bytes, `Patch` is a POST that names PATCH in a header.
enum class RequestHttpMethod : std::int32_t
{
    Get,
    Put,
    PutBytes,
    Post,
    Patch,
};

enum class AuthTokenPlace : std::int32_t
{
    Header,
    QueryString,
};

enum class RequestResult : std::int32_t
{
    ApiError,
    NetworkError,
    Success,
};

} // namespace OrvelEngine::Services

namespace OrvelEngine::Services::Models
{

/// The most bytes of answer that routes read, each route its own, so that a hostile or broken server costs no more
/// memory or time than the largest real answer with room.
namespace AnswerBytes
{
inline constexpr std::int64_t KiB = 1024;
/// A token, an id, a status or a record of one thing: every answer that holds no list.
inline constexpr std::int64_t Small = 4 * KiB;
/// A list of at most `rows` rows of at most `perRow` bytes each, beside what a small answer holds.
constexpr std::int64_t List(std::int64_t rows, std::int64_t perRow)
{
    return Small + (rows > 0 ? rows : 0) * perRow;
}
} // namespace AnswerBytes

/// The base of every request to a REST service. A model lists its wire members once, in `MapJson`; that list gives
/// both the body (members holding their default left out) and the query string (every member with a value kept).
class Request
{
public:
    /// `maxAnswerBytes` is the route's bound on its answer (see `AnswerBytes`).
    Request(RequestHttpMethod method, std::string uri, std::int64_t maxAnswerBytes)
        : method(method), uri(std::move(uri)), maxAnswerBytes(maxAnswerBytes)
    {
    }
    Request(const Request&) = default;
    Request(Request&&) = default;
    Request& operator=(const Request&) = default;
    Request& operator=(Request&&) = default;
    virtual ~Request() = default;

    RequestHttpMethod Method() const { return method; }
    /// The path below the client's base address, such as "/user/token".
    const std::string& Uri() const { return uri; }
    /// The body of a `PutBytes` request.
    const std::optional<std::string>& PayloadBytes() const { return payloadBytes; }
    AuthTokenPlace TokenPlace() const { return authTokenPlace; }
    /// The most bytes of answer that are read for this request; a longer answer fails as a lost connection does,
    /// before it takes more memory. A route whose answer is a list of as many rows as it asks for bounds it by them.
    virtual std::int64_t MaxAnswerBytes() const { return maxAnswerBytes; }
    /// The most seconds from sending to the answer's last byte, so that a server that sends its answer a byte at a
    /// time, or stops sending, ends the request as a time-out.
    double AnswerSeconds() const { return answerSeconds; }
    static constexpr double DefaultAnswerSeconds = 30;

    /// The wire members. The base has none.
    virtual void MapJson(JsonMapper&) {}

    /// The members as "key=value" pairs joined by "&", each key and value percent-encoded once; empty when there are
    /// none.
    std::string ToQueryString() const;

protected:
    /// The path, for a request that is kept and rebuilt in place for each call.
    std::string& UriInPlace() { return uri; }
    void SetPayloadBytes(std::string bytes) { payloadBytes = std::move(bytes); }
    void SetTokenPlace(AuthTokenPlace place) { authTokenPlace = place; }
    /// For a route that sends or receives more than a few kilobytes.
    void SetAnswerSeconds(double seconds) { answerSeconds = seconds; }

private:
    RequestHttpMethod method;
    std::string uri;
    std::int64_t maxAnswerBytes;
    double answerSeconds = DefaultAnswerSeconds;
    std::optional<std::string> payloadBytes;
    AuthTokenPlace authTokenPlace = AuthTokenPlace::Header;
};

/// The base of every answer of a REST service; derived models add the members of the JSON answer.
class Response
{
public:
    Response() = default;
    Response(const Response&) = default;
    Response(Response&&) = default;
    Response& operator=(const Response&) = default;
    Response& operator=(Response&&) = default;
    virtual ~Response() = default;

    /// The HTTP status; 0 when no request was made or no answer arrived.
    std::int64_t HttpResponseCode = 0;
    Services::RequestResult RequestResult = Services::RequestResult::ApiError;
    /// Set by a client's error handler; 0 otherwise.
    std::int32_t ErrorCode = 0;

    bool IsSuccess() const { return RequestResult == Services::RequestResult::Success; }
    bool IsError() const { return !IsSuccess(); }

    /// The members of the answer. The base reads none.
    virtual void MapJson(JsonMapper&) {}
};

} // namespace OrvelEngine::Services::Models
