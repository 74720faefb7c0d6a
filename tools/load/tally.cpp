#include "tools/load/load.h"

#include <algorithm>
#include <cmath>

namespace Load
{

void Tally::Record(const std::string& route, double milliseconds, const std::string& failure)
{
    const std::lock_guard lock(mutex);
    RouteFigures& figures = routes[route];
    // A body found damaged after its answer is timed already: it counts as a failure, not as a second request.
    if (milliseconds > 0 || failure.empty() || failure != "damaged body")
    {
        figures.milliseconds.push_back(milliseconds);
    }
    if (!failure.empty())
    {
        ++figures.failures[failure];
    }
}

void Tally::Lost(const std::string& what)
{
    const std::lock_guard lock(mutex);
    lost.push_back(what);
}

void Tally::Wrong(const std::string& what)
{
    const std::lock_guard lock(mutex);
    wrong.push_back(what);
}

void Tally::Unfinished(const std::string& what)
{
    const std::lock_guard lock(mutex);
    unfinished.push_back(what);
}

void Tally::CountWrite(const std::string& kind)
{
    const std::lock_guard lock(mutex);
    ++writes[kind];
}

std::map<std::string, RouteFigures> Tally::Routes() const
{
    const std::lock_guard lock(mutex);
    return routes;
}

std::map<std::string, int> Tally::FailuresByKind() const
{
    const std::lock_guard lock(mutex);
    std::map<std::string, int> kinds;
    for (const auto& [_, figures] : routes)
    {
        for (const auto& [kind, count] : figures.failures)
        {
            kinds[kind] += count;
        }
    }
    return kinds;
}

std::vector<std::string> Tally::LostWrites() const
{
    const std::lock_guard lock(mutex);
    return lost;
}

std::vector<std::string> Tally::WrongAnswers() const
{
    const std::lock_guard lock(mutex);
    return wrong;
}

std::vector<std::string> Tally::UnfinishedWork() const
{
    const std::lock_guard lock(mutex);
    return unfinished;
}

std::map<std::string, int> Tally::WritesChecked() const
{
    const std::lock_guard lock(mutex);
    return writes;
}

std::size_t Tally::Failures() const
{
    std::size_t total = 0;
    for (const auto& [_, count] : FailuresByKind())
    {
        total += static_cast<std::size_t>(count);
    }
    return total;
}

double Percentile(std::vector<double>& values, double share)
{
    if (values.empty())
    {
        return 0;
    }
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace Load
