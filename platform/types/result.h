#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Platform
{

/// Why an operation failed. Converts to any Result: `return Failure{"No such file"};`.
struct Failure
{
    std::string message;
};

/// A value, or the reason there is none.
template <class T = void>
class [[nodiscard]] Result
{
public:
    Result(T value) : value(std::move(value)) {}
    Result(Failure failure) : error(std::move(failure.message)) {}

    explicit operator bool() const { return value.has_value(); }
    const std::string& Error() const { return error; }

    /// Taking the value of a failed result throws.
    T& operator*() & { return value.value(); }
    const T& operator*() const& { return value.value(); }
    T operator*() && { return std::move(value).value(); }
    T* operator->() { return &value.value(); }
    const T* operator->() const { return &value.value(); }

    T ValueOr(T fallback) const { return value.value_or(std::move(fallback)); }

private:
    std::optional<T> value;
    std::string error;
};

/// Success (`return {};`), or the reason for a failure.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : succeeded(false), error(std::move(failure.message)) {}

    explicit operator bool() const { return succeeded; }
    const std::string& Error() const { return error; }

private:
    bool succeeded = true;
    std::string error;
};

} // namespace Platform
