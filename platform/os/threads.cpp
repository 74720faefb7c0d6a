/*
 * Names the calling thread and lowers its priority through Linux calls.
 */
#include "platform/os/threads.h"

#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform::ThisThread
{

void SetName(std::string_view name)
{
    // pthread_setname_np rejects a longer name outright, so it is cut to 15 bytes first.
    constexpr size_t MaxLength = 15;
    pthread_setname_np(pthread_self(), std::string(name.substr(0, MaxLength)).c_str());
}

void UseLowestPriority()
{
    constexpr int Nicest = 19;
    // Linux keeps a nice value per thread, so the thread's id leaves the others alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), Nicest);
}

} // namespace Platform::ThisThread
