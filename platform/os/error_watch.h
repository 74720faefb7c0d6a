#pragma once

#include "platform/core/console.h"

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace Platform
{

/// Records the console while it exists, so that a test can fail on any error line that it did not expect.
/// A pattern is a piece of text that the line must contain. A line that comes again is kept once, as a long session
/// repeats the same few hundred lines for hours.
class ErrorWatch
{
public:
    ErrorWatch();
    ~ErrorWatch();
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;

    /// Excuses the matching error lines, earlier or later; at least one must come.
    void Expect(std::string pattern);
    /// Excuses the matching error lines, if there are any.
    void Allow(std::string pattern);

    /// The number of lines of any level that match.
    int Count(std::string_view pattern) const;
    /// Those lines, oldest first.
    std::vector<std::string> Matching(std::string_view pattern) const;
    /// A line for each error that is not excused and for each expected one that did not come.
    std::vector<std::string> Problems() const;

private:
    struct Line
    {
        /// Into `texts`, whose entries stay where they are.
        const std::string* text;
        bool isError;
    };

    mutable std::mutex mutex;
    std::unordered_set<std::string> texts;
    std::vector<Line> lines;
    std::vector<std::string> expected;
    std::vector<std::string> excused;
    Console::ListenerId listener;
};

} // namespace Platform
