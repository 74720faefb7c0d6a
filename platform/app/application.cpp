#include "platform/app/application.h"

#include "platform/app/types.h"
#include "platform/app/ui.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "platform/time/clock.h"

#include <malloc.h>
#include <sys/stat.h>

namespace Platform
{

void Application::SetUpAllocator()
{
    // Pictures come and go in large blocks. Left to itself, the allocator learns to keep such blocks from the system;
    // and a block of some tens of KiB freed amid the main heap's blocks leaves a hole that smaller ones come to pin.
    // From 64 KiB up each block gets a mapping of its own, which goes back whole when it is freed: over a half-hour
    // session the main heap's resident pages grew about half as much after the tenth minute as with 256 KiB.
    constexpr int LargeBlockBytes = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    // The driver's, the decoders' and the network's threads each got a heap of their own, and each kept its freed
    // memory from the others: some 10 MiB held free at the busiest moments against 3 with two heaps for all. The
    // allocator reads the limit once, when a thread first needs a heap of its own.
    constexpr int Heaps = 2;
    mallopt(M_ARENA_MAX, Heaps);
}

void Application::ReturnFreeMemory()
{
    malloc_trim(0);
}

Application::Application(const ApplicationOptions& options)
{
    SetUpAllocator();

    // Saves, settings and logs are the player's alone.
    umask(S_IRWXG | S_IRWXO);

    RegisterPlatformTypes();
    Folders::SetData(options.dataFolder);
    Folders::SetContent(options.contentFolder);
    Settings::Open(Folders::Data() / "settings.json");
    Screen::SetSize(options.screenSize.x, options.screenSize.y);

    Input::Install();
    InstallUi();
    Graphics::Install();

    Lifecycle::OnPause().AddListener([](bool) { Settings::Flush(); });
    // Focus comes once the first scene is there to hear it, even with no window manager to give it.
    Frame::On(FramePhase::EndOfFrame).AddListener([] {
        if (Time::FrameCount() == 1)
        {
            Lifecycle::SetFocused(true);
        }
    });
}

Application::~Application()
{
    Lifecycle::ReportQuit();
    Frame::Reset();
    Settings::Close();
    Files::FlushAsideWrites();
    Folders::SetData({});
    Folders::SetContent({});
}

void Application::StepFrame(double seconds)
{
    // A stepped frame finds every earlier job and file sync done, so that what they report arrives in this frame.
    Workers::WaitUntilIdle();
    Files::FlushAsideWrites();
    Clock::Advance(seconds);
    Frame::Step(static_cast<float>(seconds));
}

} // namespace Platform
