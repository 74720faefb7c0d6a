#pragma once

#include "engine/core/logger.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/online/request_builder.h"
#include "engine/online/request_sender.h"
#include "engine/online/shown_answer.h"
#include "platform/core/block_pool.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "platform/net/http.h"
#include "platform/routines/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace OrvelEngine::Services
{

/// The base of every client of a REST service. It builds the request, sends it without blocking the main thread, and
/// reads the answer into a model with one outcome. An answer of 401 renews the session once and sends the request a
/// second time. `T` is the service's error body, a model with `MapJson`.
template <class T>
class RequestSenderAbstract : public virtual Object
{
public:
    /// `loggerName` is the concrete client's, so that its lines begin with it.
    RequestSenderAbstract(std::string baseUrl, std::string_view loggerName) : logger(loggerName), builder(baseUrl) {}

    virtual std::optional<std::string> AuthToken() const = 0;

    /// Sends `request`; on a 401 answer, renews the session and, when that succeeds, sends it once more with the
    /// token and `authHeaders` read anew. `authHeaders` may be null, and must outlive the routine.
    template <class TResponse, class TRequest>
    Routine<TResponse> PerformRequest(TRequest request, const AuthHeaders* authHeaders)
    {
        static_assert(std::is_base_of_v<Models::Request, TRequest>);
        co_return TakeResponse<TResponse>(co_await PerformRequestAs(
            std::allocate_shared<const TRequest>(PoolAllocator<TRequest>(), std::move(request)), authHeaders,
            &MakeResponse<TResponse>));
    }

    /// The same for a request that its caller keeps and rebuilds for each call; while this routine runs, the request
    /// is this routine's. A successful answer is read into `room`, a spent answer of the same kind, so that its texts
    /// and lists keep their room; every member is read or reset, as in a new answer.
    template <class TResponse, class TRequest>
    Routine<TResponse> PerformRequest(std::shared_ptr<const TRequest> request, const AuthHeaders* authHeaders,
                                      TResponse room = TResponse())
    {
        static_assert(std::is_base_of_v<Models::Request, TRequest>);
        co_return TakeResponse<TResponse>(
            co_await PerformRequestAs(std::move(request), authHeaders, &MakeResponse<TResponse>, true,
                                      std::allocate_shared<TResponse>(PoolAllocator<TResponse>(), std::move(room))));
    }

    template <class TResponse>
    static TResponse CreateResponse(const HttpResponse* answer, RequestResult result)
    {
        TResponse response;
        response.RequestResult = result;
        response.HttpResponseCode = answer != nullptr ? answer->status : 0;
        return response;
    }

protected:
    /// Renews the session after a 401 answer; true when a resend may follow.
    virtual Routine<bool> GenerateNewSession() = 0;
    /// The same, told the authorising headers that the refused request carried: a client whose session was renewed
    /// after that request left may resend it at once instead of renewing again.
    virtual Routine<bool> GenerateNewSession(const HttpHeaders& refusedHeaders)
    {
        (void)refusedHeaders;
        return GenerateNewSession();
    }
    /// Logs a parsed error body, and may set the response's `ErrorCode`.
    virtual void HandleRequestErrorModel(const HttpResponse& answer, const T& error, Models::Response& response) = 0;
    /// The same, told the request's address as the log shows it, for clients whose lines name the request.
    virtual void HandleRequestErrorModel(const HttpResponse& answer, const std::string& shownUrl, const T& error,
                                         Models::Response& response)
    {
        (void)shownUrl;
        HandleRequestErrorModel(answer, error, response);
    }

    /// The 401 rule applies unless `renewOnUnauthorised` is false, as for the request that renews the session itself.
    /// A successful answer is read into `room` when there is one, else into a model made by `make`.
    Routine<std::shared_ptr<Models::Response>> PerformRequestAs(std::shared_ptr<const Models::Request> request,
                                                                const AuthHeaders* authHeaders, ResponseFactory make,
                                                                bool renewOnUnauthorised = true,
                                                                std::shared_ptr<Models::Response> room = nullptr)
    {
        // What the request carried: the session may be renewed while it is on its way.
        const std::shared_ptr<const AuthHeaders> sentHeaders =
            request->TokenPlace() == AuthTokenPlace::Header ? SharedAuthHeaders(authHeaders) : nullptr;
        std::shared_ptr<Models::Response> response = co_await PerformRequestInternal(request, sentHeaders, make, room);
        if (!renewOnUnauthorised || response->RequestResult != RequestResult::ApiError ||
            response->HttpResponseCode != 401)
        {
            co_return response;
        }
        static const AuthHeaders none;
        if (!co_await GenerateNewSession(sentHeaders ? *sentHeaders : none))
        {
            co_return response;
        }
        response = co_await PerformRequestInternal(request, SharedAuthHeaders(authHeaders), make, std::move(room));
        if (response->IsError())
        {
            logger.Error("Can't create new session.");
        }
        co_return response;
    }

    /// Builds the request, sends it and reads its answer. One that cannot be built gives ApiError without sending.
    Routine<std::shared_ptr<Models::Response>> PerformRequestInternal(std::shared_ptr<const Models::Request> request,
                                                                      std::shared_ptr<const AuthHeaders> authHeaders,
                                                                      ResponseFactory make,
                                                                      std::shared_ptr<Models::Response> room = nullptr)
    {
        std::shared_ptr<Models::Response> response = make();
        // The token goes only into an address; a header carries its own copy.
        const std::optional<std::string> token =
            request->TokenPlace() == AuthTokenPlace::QueryString ? AuthToken() : std::nullopt;
        if (!builder.BuildRequest(*request, std::move(authHeaders), token, web))
        {
            response->RequestResult = RequestResult::ApiError;
            co_return response;
        }
        web.maxBodyBytes = request->MaxAnswerBytes();
        web.timeout = request->AnswerSeconds();
        // The copy is made before the first wait, while `web` is this request's.
        const HttpResponse answer = co_await Http::SendCopy(web);
        response->HttpResponseCode = answer.status;
        const auto shownUrl = [&] { return builder.ShownUrl(*request, token && !token->empty()); };
        if (answer.Succeeded() && answer.status >= 300 && answer.status < 400)
        {
            // A redirect that was not followed (to another server, for a request that carries credentials, or from a
            // secure address to a plain one) is not the answer: its body, often none, says nothing of the request.
            response->RequestResult = RequestResult::ApiError;
            logger.ErrorFormat("{0}. Request [{1}] {2}", "The answer redirects elsewhere", answer.status, shownUrl());
            co_return response;
        }
        if (answer.Succeeded())
        {
            co_return ReadAnswer(answer, shownUrl, make, std::move(response), std::move(room));
        }
        response->RequestResult = RequestResult::ApiError;
        if (answer.tooLong || answer.transfer == TransferStatus::Timeout)
        {
            // What came of it is not read: it fails as a lost connection does, with one line that says why.
            response->RequestResult = RequestResult::NetworkError;
            logger.ErrorFormat("{0}. Request [{1}] {2}", answer.error, answer.status, shownUrl());
        }
        else if (answer.IsProtocolError() || answer.IsConnectionError())
        {
            ReadErrorAnswer(answer, shownUrl(), *response);
        }
        else
        {
            // The body could not be decoded, or the request was refused before it left: no answer to read.
            logger.ErrorFormat("{0}. Request [{1}] {2}", answer.error.empty() ? "Unknown error" : answer.error,
                               answer.status, shownUrl());
        }
        co_return response;
    }

    const Logging::ILogger& Logger() const { return logger; }
    const RequestBuilder& Builder() const { return builder; }

private:
    /// `headers` as one shared list, made anew only when they have changed since the last request.
    std::shared_ptr<const AuthHeaders> SharedAuthHeaders(const AuthHeaders* headers)
    {
        if (headers == nullptr || headers->empty())
        {
            return nullptr;
        }
        if (!sharedHeaders || *sharedHeaders != *headers)
        {
            sharedHeaders = std::make_shared<const AuthHeaders>(*headers);
        }
        return sharedHeaders;
    }

    template <class ShownUrl>
    std::shared_ptr<Models::Response> ReadAnswer(const HttpResponse& answer, const ShownUrl& shownUrl,
                                                 ResponseFactory make, std::shared_ptr<Models::Response> response,
                                                 std::shared_ptr<Models::Response> room) const
    {
        response->RequestResult = RequestResult::Success;
        if (answer.status == 204 || answer.body.empty())
        {
            return response;
        }
        JsonOptions options;
        if (room)
        {
            // A spent answer reads as a new one: what the text lacks is reset rather than left over.
            room->HttpResponseCode = response->HttpResponseCode;
            room->RequestResult = response->RequestResult;
            room->ErrorCode = response->ErrorCode;
            response = std::move(room);
            options.resetMissing = true;
        }
        const Result<> filled = ReadBody(answer.body, *response, options);
        if (filled)
        {
            return response;
        }
        logger.ErrorFormat("{0} [{1}] {2}", ShownReadError(filled.Error()), answer.status, shownUrl());
        std::shared_ptr<Models::Response> failed = make();
        failed->HttpResponseCode = answer.status;
        failed->RequestResult = RequestResult::ApiError;
        return failed;
    }

    /// Straight into the answer, without a tree where the text allows.
    static Result<> ReadBody(std::string_view body, Models::Response& response, const JsonOptions& options)
    {
        constexpr std::string_view Null = "The answer is null";
        const ParsedJsonText parsed(body);
        if (const JsonView json = parsed.Root())
        {
            return json.IsNull() ? Result<>(Failure{std::string(Null)}) : FillFromJson(json, response, options);
        }
        const Result<Json> json = ParseJson(body);
        return json ? (json->is_null() ? Result<>(Failure{std::string(Null)}) : FillFromJson(*json, response, options))
                    : Result<>(Failure{json.Error()});
    }

    void ReadErrorAnswer(const HttpResponse& answer, const std::string& shownUrl, Models::Response& response)
    {
        if (!answer.body.empty())
        {
            const Result<Json> json = ParseJson(answer.body);
            T error{};
            if (json && json->is_null())
            {
                logger.Error("Deserialize object is null. " +
                             Net::AnswerForLog(ShownAnswerBody(shownUrl, answer.body)));
            }
            else if (!json || !json->is_object() || !FillFromJson(*json, error))
            {
                logger.ErrorFormat("JSON deserialization exception [{0}] {1} -> {2}", answer.status, shownUrl,
                                   Net::AnswerForLog(ShownAnswerBody(shownUrl, answer.body)));
            }
            else
            {
                HandleRequestErrorModel(answer, shownUrl, error, response);
            }
            return;
        }
        if (answer.IsConnectionError())
        {
            response.RequestResult = RequestResult::NetworkError;
        }
        else if (answer.status != 401)
        {
            logger.ErrorFormat("{0}. Request [{1}] {2}", answer.error.empty() ? "Unknown error" : answer.error,
                               answer.status, shownUrl);
        }
    }

    ConsoleLogger logger;
    RequestBuilder builder;
    /// Each request is built here and copied into its transfer at once, so that its room serves the next.
    HttpRequest web;
    std::shared_ptr<const AuthHeaders> sharedHeaders;
};

} // namespace OrvelEngine::Services
