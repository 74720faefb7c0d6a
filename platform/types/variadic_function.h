#pragma once

#include "platform/types/value.h"

namespace Platform
{

/// A function for scripts that takes its arguments as they come. For one with a fixed signature, make a Value of a
/// Callback instead.
class VariadicFunction final : public Callable
{
public:
    using Body = Callback<VarArgs(std::span<const Value> arguments)>;

    explicit VariadicFunction(Body body) : body(std::move(body)) {}

    std::vector<Value> Call(std::span<const Value> arguments) override { return body(arguments); }

private:
    Body body;
};

} // namespace Platform
