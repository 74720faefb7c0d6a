#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "tools/content_builder/content_error.h"

namespace Content
{

/// Calls `work` for every item on all cores and returns the results in the items' order. Every item is tried; if any
/// fails, one `ContentError` lists all the failures.
template <typename Item, typename Work>
auto ParallelMap(const std::vector<Item>& items, Work work)
{
    std::vector<std::invoke_result_t<Work, const Item&>> results(items.size());
    std::vector<std::string> failures(items.size());
    std::atomic<size_t> next = 0;
    const auto drain = [&] {
        for (size_t index = next++; index < items.size(); index = next++)
        {
            try
            {
                results[index] = work(items[index]);
            }
            catch (const std::exception& error)
            {
                failures[index] = error.what();
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        while (threads.size() + 1 < std::min<size_t>(items.size(), std::thread::hardware_concurrency()))
        {
            threads.emplace_back(drain);
        }
        drain();
    }

    std::string report;
    for (const std::string& failure : failures)
    {
        if (!failure.empty())
        {
            report += (report.empty() ? "" : "\n") + failure;
        }
    }
    if (!report.empty())
    {
        throw ContentError(report);
    }
    return results;
}

} // namespace Content
