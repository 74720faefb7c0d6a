#pragma once

#include <cerrno>
#include <exception>
#include <memory>
#include <string>
#include <system_error>

namespace OrvelEngine::UpdateSystem
{

/// An error that ends a download's attempt, carried with its own type. The downloader throws it inside an attempt and
/// catches it at the attempt's edge, where it becomes the result.
struct AttemptError
{
    std::shared_ptr<const std::exception> error;
};

template <class Error, class... Args>
[[noreturn]] void Raise(Args&&... args)
{
    throw AttemptError{std::make_shared<Error>(std::forward<Args>(args)...)};
}

/// The error that the last call on the file at `path` left in errno.
[[noreturn]] inline void RaiseFileError(const std::string& path)
{
    Raise<std::system_error>(errno, std::generic_category(), path);
}

} // namespace OrvelEngine::UpdateSystem
