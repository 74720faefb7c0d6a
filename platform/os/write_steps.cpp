#include "platform/os/write_steps.h"

#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Platform::WriteSteps
{
namespace
{

struct Plan
{
    /// Where each counted step is listed; empty when the count is off.
    std::string list;
    /// The step at which the process ends, 0 for none.
    int64_t end = 0;
    bool afterEnd = false;
};

Plan ReadPlan()
{
    Plan plan;
    if (const char* list = std::getenv("ORVEL_WRITE_STEPS"); list != nullptr && list[0] != '\0')
    {
        plan.list = list;
    }
    if (const char* end = std::getenv("ORVEL_WRITE_STEPS_END"); end != nullptr)
    {
        const char* const last = end + std::strlen(end);
        const auto [rest, error] = std::from_chars(end, last, plan.end);
        plan.afterEnd = error == std::errc() && rest + 1 == last && *rest == '+';
        if (error != std::errc() || (rest != last && !plan.afterEnd) || plan.end < 0)
        {
            plan.end = 0;
        }
    }
    return plan;
}

/// Never destroyed: threads and exit handlers may still write files while the program's statics go.
const Plan& plan = *new Plan(ReadPlan());
std::atomic<bool> begun = false;
std::atomic<int64_t> counted = 0;

constexpr std::array<std::string_view, 7> KindNames = {"write", "truncate",    "remove", "rename",
                                                       "sync",  "folder-sync", "create"};

/// Written straight to the descriptor, so that the list is no step of its own and is whole up to the kill.
void List(int64_t number, Kind kind, std::string_view path)
{
    std::string line = std::to_string(number);
    line += ' ';
    line += KindNames.at(static_cast<size_t>(kind));
    line += ' ';
    line += path;
    line += '\n';
    const int file = ::open(plan.list.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file >= 0)
    {
        [[maybe_unused]] const ssize_t written = ::write(file, line.data(), line.size());
        ::close(file);
    }
}

[[noreturn]] void End()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
}

} // namespace

namespace Detail
{

bool enabled = !plan.list.empty();

int64_t Enter(Kind kind, std::string_view path)
{
    if (!begun)
    {
        return 0;
    }
    const int64_t number = ++counted;
    List(number, kind, path);
    if (number == plan.end && !plan.afterEnd)
    {
        End();
    }
    return number;
}

void Leave(int64_t number)
{
    if (number == plan.end && plan.afterEnd)
    {
        End();
    }
}

} // namespace Detail

void Begin()
{
    counted = 0;
    begun = true;
}

int64_t Count()
{
    return counted;
}

} // namespace Platform::WriteSteps
