#pragma once

namespace Game
{

/// The types of the purchases' validation and records.
void RegisterGamePaymentsTypes();

} // namespace Game
