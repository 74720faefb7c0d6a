#pragma once

#include <string>

namespace OrvelEngine
{

enum class BuilderPoolUse
{
    General,
    Log,
};

/// Empty strings with room reserved, for building a long text piece by piece. Safe on any thread.
template <BuilderPoolUse Use>
class BasicStringBuilderPool
{
public:
    /// Warns when more builders are out than the pool holds: usually one was not returned.
    static std::string Get();
    static void Return(std::string builder);
    static std::string GetStringAndReturn(std::string builder);
};

using StringBuilderPool = BasicStringBuilderPool<BuilderPoolUse::General>;

namespace Logging
{
/// Loggers have builders of their own, so that others cannot use them up.
using StringBuilderPool4Log = BasicStringBuilderPool<BuilderPoolUse::Log>;
} // namespace Logging

} // namespace OrvelEngine
