#include "platform/core/console.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/core.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <shared_mutex>
#include <span>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{
namespace
{

constexpr int MaxStackFrames = 24;

struct Registration
{
    Console::ListenerId id = 0;
    Console::Listener listener;
    /// Held shared during each call, so that removal can wait for calls in progress.
    std::shared_mutex calls;
    std::atomic<bool> removed = false;
};

using Listeners = std::vector<std::shared_ptr<Registration>>;

struct Registry
{
    std::mutex mutex;
    /// Replaced, never changed, so that a line takes the list with one count rather than a copy of it.
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
    Console::ListenerId lastId = 0;
};

/// Never destroyed: static destructors may still log.
Registry& GetRegistry()
{
    static auto* registry = new Registry;
    return *registry;
}

constexpr unsigned Bit(LogType type)
{
    return 1U << static_cast<unsigned>(type);
}

std::atomic<unsigned> typesWithStack = Bit(LogType::Error) | Bit(LogType::Exception);
std::atomic<bool> echoEnabled = true;
thread_local bool delivering = false;

std::string Demangle(const char* symbol)
{
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

std::string DescribeFrame(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
    {
        return fmt::format("{}", address);
    }
    if (info.dli_sname != nullptr)
    {
        return Demangle(info.dli_sname);
    }
    const std::string_view module = info.dli_fname;
    return fmt::format("{}+{:#x}", module.substr(module.rfind('/') + 1),
                       static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
}

/// What return addresses have been described as. A program's errors come from a few places again and again, and a
/// description searches the symbol tables; the cache is bounded, so that a long run cannot grow it without end.
struct DescribedFrames
{
    static constexpr std::size_t Limit = 4096;

    std::mutex mutex;
    std::unordered_map<void*, std::string> texts;
};

/// The highest address of the calling thread's stack, found once a thread.
std::uintptr_t StackTop()
{
    thread_local const std::uintptr_t top = [] {
        pthread_attr_t attributes;
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        {
            return std::uintptr_t{0};
        }
        const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
        pthread_attr_destroy(&attributes);
        return known ? reinterpret_cast<std::uintptr_t>(low) + size : std::uintptr_t{0};
    }();
    return top;
}

/// The return addresses of the caller's caller and those above it, read along the chain of frame pointers that
/// the build keeps: a few loads where the unwinder would interpret each frame's tables, so that an error costs its
/// line little. The walk stays inside this thread's stack and ends where a frame of code built without frame
/// pointers breaks the chain.
[[gnu::noinline]] int ReturnAddresses(std::span<void*> frames)
{
    const std::uintptr_t top = StackTop();
    if (top == 0)
    {
        // A thread whose stack cannot be told is unwound by its tables; the first two are this function's and its
        // caller's own.
        std::array<void*, MaxStackFrames + 2> unwound{};
        const int found = backtrace(unwound.data(), static_cast<int>(unwound.size()));
        const auto kept = std::min<std::size_t>(static_cast<std::size_t>(std::max(found - 2, 0)), frames.size());
        std::copy_n(unwound.begin() + 2, kept, frames.begin());
        return static_cast<int>(kept);
    }
    // This function's frame, then its caller's: the first address kept is the one that called the caller.
    const auto* frame = static_cast<void* const*>(__builtin_frame_address(0));
    int count = 0;
    for (bool skipped = false; static_cast<std::size_t>(count) < frames.size();)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(frame);
        if (at % alignof(void*) != 0 || at + 2 * sizeof(void*) > top)
        {
            break;
        }
        void* const returnAddress = frame[1];
        if (returnAddress == nullptr)
        {
            break;
        }
        if (std::exchange(skipped, true))
        {
            frames[static_cast<std::size_t>(count++)] = returnAddress;
        }
        const auto* next = static_cast<void* const*>(frame[0]);
        // Frames lie ever higher on a stack that grows down; anything else is not a frame pointer.
        if (next <= frame)
        {
            break;
        }
        frame = next;
    }
    return count;
}

/// Whether `tag`, the text between '<' and '>', is one of the text markup's tags.
bool IsMarkupTag(std::string_view tag)
{
    constexpr std::array Plain = {"b", "/b", "br", "/color", "/link"};
    constexpr std::array WithValue = {"color=", "link=", "sprite name="};
    return std::find(Plain.begin(), Plain.end(), tag) != Plain.end() ||
           std::any_of(WithValue.begin(), WithValue.end(),
                       [tag](std::string_view name) { return tag.size() > name.size() && tag.starts_with(name); });
}

void Print(LogType type, std::string_view message)
{
    constexpr std::array Prefixes = {"error: ", "assert: ", "warning: ", "", "exception: "};
    const std::string line =
        fmt::format("{}{}\n", Prefixes.at(static_cast<size_t>(type)), Console::WithoutMarkup(message));
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Deliver(Registration& registration, const LogEntry& entry)
{
    const std::shared_lock call(registration.calls);
    if (registration.removed)
    {
        return;
    }
    try
    {
        registration.listener(entry);
    }
    catch (const std::exception& exception)
    {
        Print(LogType::Exception, exception.what());
    }
}

} // namespace

void Console::Log(std::string_view message)
{
    Write(LogType::Log, message);
}

void Console::Warning(std::string_view message)
{
    Write(LogType::Warning, message);
}

void Console::Error(std::string_view message)
{
    Write(LogType::Error, message);
}

void Console::Assert(std::string_view message)
{
    Write(LogType::Assert, message);
}

void Console::Exception(const std::exception& exception)
{
    Write(LogType::Exception, Demangle(typeid(exception).name()) + ": " + exception.what());
}

void Console::Write(LogType type, std::string_view message)
{
    if (echoEnabled)
    {
        Print(type, message);
    }
    if (delivering)
    {
        return;
    }

    Registry& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    const std::shared_ptr<const Listeners> listeners = registry.listeners;
    lock.unlock();

    const bool withStack = !listeners->empty() && (typesWithStack & Bit(type)) != 0;
    const std::string stack = withStack ? CurrentStack() : std::string();
    delivering = true;
    for (const auto& registration : *listeners)
    {
        Deliver(*registration, {message, stack, type});
    }
    delivering = false;
}

Console::ListenerId Console::AddListener(Listener listener)
{
    auto registration = std::make_shared<Registration>();
    registration->listener = std::move(listener);

    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    registration->id = ++registry.lastId;
    auto listeners = std::make_shared<Listeners>(*registry.listeners);
    listeners->push_back(registration);
    registry.listeners = std::move(listeners);
    return registration->id;
}

void Console::RemoveListener(ListenerId id)
{
    Registry& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    auto listeners = std::make_shared<Listeners>(*registry.listeners);
    const auto found = std::ranges::find(*listeners, id, &Registration::id);
    if (found == listeners->end())
    {
        return;
    }
    const std::shared_ptr<Registration> registration = *found;
    listeners->erase(found);
    registry.listeners = std::move(listeners);
    lock.unlock();

    registration->removed = true;
    if (!delivering)
    {
        const std::lock_guard waitForCalls(registration->calls);
    }
}

void Console::SetStackCapture(LogType type, bool capture)
{
    if (capture)
    {
        typesWithStack |= Bit(type);
    }
    else
    {
        typesWithStack &= ~Bit(type);
    }
}

std::string Console::CurrentStack()
{
    std::array<void*, MaxStackFrames> frames{};
    const int count = ReturnAddresses(frames);
    std::string stack;
    // Most lines describe a frame as the module and an offset.
    stack.reserve(static_cast<std::size_t>(count) * 32);
    // Never destroyed: errors may be logged while the process ends.
    static DescribedFrames& described = *new DescribedFrames;
    const std::lock_guard lock(described.mutex);
    for (int index = 0; index < count; ++index)
    {
        void* const address = frames[static_cast<size_t>(index)];
        auto found = described.texts.find(address);
        if (found == described.texts.end())
        {
            if (described.texts.size() >= DescribedFrames::Limit)
            {
                described.texts.clear();
            }
            found = described.texts.emplace(address, DescribeFrame(address)).first;
        }
        stack += found->second;
        stack += '\n';
    }
    return stack;
}

std::string Console::WithoutMarkup(std::string_view message)
{
    std::string plain;
    plain.reserve(message.size());
    std::size_t position = 0;
    while (position < message.size())
    {
        const std::size_t open = message.find('<', position);
        const std::size_t close = open == message.npos ? message.npos : message.find('>', open);
        if (close == message.npos)
        {
            plain.append(message.substr(position));
            break;
        }
        const std::string_view tag = message.substr(open + 1, close - open - 1);
        plain.append(message.substr(position, open - position));
        if (!IsMarkupTag(tag))
        {
            plain.append(message.substr(open, close - open + 1));
        }
        position = close + 1;
    }
    return plain;
}

void Console::SetEcho(bool echo)
{
    echoEnabled = echo;
}

} // namespace Platform
