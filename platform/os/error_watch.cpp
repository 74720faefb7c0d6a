/*
 * Listens to the console and compares the recorded lines with the patterns that a test expects or
 * allows. The listener fills the texts and lines under the mutex, and the queries lock it to read
 * them. Problems gives the verdict, so it is asked once the lines in question have come.
 */
#include "platform/os/error_watch.h"

#include <algorithm>

namespace Platform
{

ErrorWatch::ErrorWatch()
    : listener(Console::AddListener([this](const LogEntry& entry) {
          const std::scoped_lock lock(mutex);
          // A repeated text is stored once, but each arrival adds a line, so Count counts repeats.
          // The pointer survives a rehash of the set.
          const std::string& text = *texts.emplace(entry.message).first;
          lines.push_back({&text, entry.IsError()});
      }))
{
}

ErrorWatch::~ErrorWatch()
{
    // Removed before the members that the listener writes to are destroyed.
    Console::RemoveListener(listener);
}

void ErrorWatch::Expect(std::string pattern)
{
    expected.push_back(pattern);
    Allow(std::move(pattern));
}

void ErrorWatch::Allow(std::string pattern)
{
    excused.push_back(std::move(pattern));
}

int ErrorWatch::Count(std::string_view pattern) const
{
    return static_cast<int>(Matching(pattern).size());
}

std::vector<std::string> ErrorWatch::Matching(std::string_view pattern) const
{
    const std::scoped_lock lock(mutex);
    std::vector<std::string> matching;
    for (const Line& line : lines)
    {
        if (line.text->find(pattern) != std::string::npos)
        {
            matching.push_back(*line.text);
        }
    }
    return matching;
}

std::vector<std::string> ErrorWatch::Problems() const
{
    const std::scoped_lock lock(mutex);
    const auto matches = [](const Line& line, const std::string& pattern) {
        // Only error lines count here: a warning with the same text doesn't satisfy Expect.
        return line.isError && line.text->find(pattern) != std::string::npos;
    };

    std::vector<std::string> problems;
    for (const Line& line : lines)
    {
        if (line.isError && std::ranges::none_of(excused, [&](const auto& pattern) { return matches(line, pattern); }))
        {
            problems.push_back("Unexpected error: " + *line.text);
        }
    }
    for (const std::string& pattern : expected)
    {
        if (std::ranges::none_of(lines, [&](const Line& line) { return matches(line, pattern); }))
        {
            problems.push_back("Expected an error with: " + pattern);
        }
    }
    return problems;
}

} // namespace Platform
