#pragma once

#include <exception>

namespace Platform
{

void LogException(const std::exception& exception);

/// Runs `action`; an exception from it is logged and goes no further. The frame loop wraps every callback in this.
template <class F>
void Guarded(F&& action)
{
    try
    {
        action();
    }
    catch (const std::exception& exception)
    {
        LogException(exception);
    }
}

} // namespace Platform
