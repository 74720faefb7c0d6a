#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Every test fails on an error line that it did not expect. A pattern is a piece of text that the line contains.
namespace Testing
{

/// The running test must log such an error, before or after this call.
void ExpectError(std::string pattern);
/// The running test may log such errors.
void AllowError(std::string pattern);
/// How many lines of any level that match the running test has logged.
int LogCount(std::string_view pattern);
/// Those lines, oldest first.
std::vector<std::string> LogLines(std::string_view pattern);

/// Called by the test programs' main function.
void WatchEveryTest();

} // namespace Testing
