#pragma once

#include <string_view>

/// Settings of the calling thread.
namespace Platform::ThisThread
{

/// The name that debuggers and process lists show; the system keeps 15 characters of it.
void SetName(std::string_view name);
/// Lets all other work go first. It cannot be undone.
void UseLowestPriority();

} // namespace Platform::ThisThread
