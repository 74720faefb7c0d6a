#pragma once

#include "platform/graphics/screen.h"

#include <filesystem>

namespace Platform
{

struct ApplicationOptions
{
    /// Empty for the defaults of Folders.
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    Vector2Int screenSize{Screen::DefaultWidth, Screen::DefaultHeight};
    /// The local services' client file; empty: no backend, sign-in or cloud service is registered.
    std::filesystem::path servicesFile;
};

/// The platform, set up for one run: folders, settings, types and every module's place in the frame. Whoever makes it
/// loads the first scene and steps the frames, in a window or on a stepped clock. One exists at a time.
class Application
{
public:
    /// Calls SetUpAllocator, in case the program has not.
    explicit Application(const ApplicationOptions& options);
    /// Reports the quit, destroys every scene and saves the settings.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Sets how the allocator keeps memory, for the whole process. Its limit on heaps holds only from before the first
    /// thread but the main one allocates, such as the GL driver's as a window opens: a program calls it first.
    static void SetUpAllocator();

    /// Gives the system back the whole pages that the allocator holds free between blocks in use, as after a scene's
    /// unload has freed much at once; left to itself, it gives back only what is free at the top of its heaps.
    static void ReturnFreeMemory();

    /// Runs one frame under Clock::UseSteppedTime. Worker tasks are awaited first, so that a seed repeats a run.
    static void StepFrame(double seconds = 1.0 / 60);
};

} // namespace Platform
