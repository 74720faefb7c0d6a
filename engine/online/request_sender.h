#pragma once

#include "engine/online/request.h"
#include "platform/core/block_pool.h"
#include "platform/routines/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace OrvelEngine::Services
{

/// Makes the empty answer model that a request is read into.
using ResponseFactory = std::shared_ptr<Models::Response> (*)();

template <class TResponse>
std::shared_ptr<Models::Response> MakeResponse()
{
    static_assert(std::is_base_of_v<Models::Response, TResponse>);
    return std::allocate_shared<TResponse>(PoolAllocator<TResponse>());
}

/// The answer model that `Send` yielded, as its own type; ApiError without an HTTP code when the send was stopped.
template <class TResponse>
TResponse TakeResponse(const std::shared_ptr<Models::Response>& response)
{
    return response ? std::move(static_cast<TResponse&>(*response)) : TResponse();
}

/// Sends requests over another client's session: the client adds its own headers and preconditions, such as an
/// account that must exist first.
class IRequestSender : public virtual Object
{
public:
    virtual std::optional<std::string> AuthToken() const = 0;

    /// Sends `request` and reads the answer into a model made by `make`.
    virtual Routine<std::shared_ptr<Models::Response>> Send(std::shared_ptr<const Models::Request> request,
                                                            ResponseFactory make) = 0;

    template <class TResponse, class TRequest>
    Routine<TResponse> PerformRequest(TRequest request)
    {
        static_assert(std::is_base_of_v<Models::Request, TRequest>);
        co_return TakeResponse<TResponse>(
            co_await Send(std::allocate_shared<const TRequest>(PoolAllocator<TRequest>(), std::move(request)),
                          &MakeResponse<TResponse>));
    }

    /// For callers that fail before sending: no HTTP code.
    template <class TResponse>
    static TResponse CreateResponse(RequestResult result)
    {
        TResponse response;
        response.RequestResult = result;
        return response;
    }
};

} // namespace OrvelEngine::Services
