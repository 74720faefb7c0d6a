#include "engine/online/services_endpoint.h"
#include "game/app/launch.h"
#include "platform/app/application.h"
#include "platform/app/version.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/folder_lock.h"
#include "platform/os/folders.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace Platform;

    ApplicationOptions options;
    std::array size{options.screenSize.x, options.screenSize.y};
    CLI::App flags("Orvel Merge, a merge puzzle.", "orvel-merge");
    flags.add_option("--data-dir", options.dataFolder, "Where saves and logs go (default: your data folder)");
    flags.add_option("--content", options.contentFolder, "The built content");
    flags.add_option("--services", options.servicesFile, "The local services' client file, which ./play passes");
    flags.add_option("--size", size, "The screen's size in pixels")
        ->delimiter('x')
        ->option_text("WxH")
        ->check(CLI::Range(1, MaxImageSide));
    flags.set_version_flag("--version", ProgramVersion());
    CLI11_PARSE(flags, argc, argv);
    options.screenSize = {size[0], size[1]};

    // The window comes first, so that a machine that can't show it is told just that and keeps its files untouched.
    Screen::SetSize(size[0], size[1]);
    const auto window = Window::Open("Orvel Merge");
    if (!window)
    {
        std::cerr << "orvel-merge: " << window.Error() << '\n';
        return 1;
    }

    // Two copies on one data folder would write over each other's progress.
    Folders::SetData(options.dataFolder);
    const FolderLock dataFolderLock(Folders::Data());
    if (dataFolderLock.IsHeldElsewhere())
    {
        Alerts::ShowBlocking({"Orvel Merge", "The game is already running.", "OK", {}});
        return 1;
    }

    // The services' addresses and shared values hold for this run only, and are never written to the settings.
    OrvelEngine::Services::ServicesEndpoint::UseClientFile(options.servicesFile);

    const Application application(options);
    const Game::Launch game;
    RunMainLoop(**window, Frame::Step);
    return Lifecycle::ExitCode();
}
