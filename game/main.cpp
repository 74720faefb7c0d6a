#include "engine/online/services_endpoint.h"
#include "game/app/launch.h"
#include "platform/app/application.h"
#include "platform/app/link_doorway.h"
#include "platform/app/version.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/folder_lock.h"
#include "platform/os/folders.h"
#include "platform/os/launch_link.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    using namespace Platform;
    Application::SetUpAllocator();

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
    std::string link;
    flags.add_option("--link", link, "A link of the game's own, such as mg://..., that the game acts on")
        ->check([](const std::string& text) {
            return LaunchLink::IsAcceptable(text) ? "" : "a link is at most 4 KiB of printable ASCII";
        });
    bool registerLinks = false;
    bool unregisterLinks = false;
    flags.add_flag("--register-link-handler", registerLinks, "Make this program the desktop's handler of mg: links");
    flags.add_flag("--unregister-link-handler", unregisterLinks, "Stop this program handling mg: links");
    flags.set_version_flag("--version", ProgramVersion());
    CLI11_PARSE(flags, argc, argv);
    options.screenSize = {size[0], size[1]};

    if (registerLinks || unregisterLinks)
    {
        const bool done = registerLinks
                              ? LinkHandlerRegistration::Register(std::filesystem::read_symlink("/proc/self/exe"),
                                                                  options.dataFolder.empty()
                                                                      ? std::filesystem::path()
                                                                      : std::filesystem::absolute(options.dataFolder))
                              : LinkHandlerRegistration::Unregister();
        return done ? 0 : 1;
    }

    // Two copies on one data folder would write over each other's progress. A second copy that brings a link hands
    // it to the first and ends, as a phone brings the running game to the front with it.
    Folders::SetData(options.dataFolder);
    std::optional<FolderLock> dataFolderLock;
    if (!link.empty() && dataFolderLock.emplace(Folders::Data()).IsHeldElsewhere())
    {
        if (LinkListener::Send(Folders::Data(), link))
        {
            return 0;
        }
        std::cerr << "orvel-merge: the running game did not take the link\n";
        return 1;
    }

    // The window comes first, so that a machine that can't show it is told just that and keeps its files untouched.
    Screen::SetSize(size[0], size[1]);
    const auto window = Window::Open("Orvel Merge");
    if (!window)
    {
        std::cerr << "orvel-merge: " << window.Error() << '\n';
        return 1;
    }
    if (!dataFolderLock)
    {
        dataFolderLock.emplace(Folders::Data());
    }
    if (dataFolderLock->IsHeldElsewhere())
    {
        Alerts::ShowBlocking({"Orvel Merge", "The game is already running.", "OK", {}});
        return 1;
    }
    LaunchLink::Set(link);

    // The services' addresses and shared values hold for this run only, and are never written to the settings.
    OrvelEngine::Services::ServicesEndpoint::UseClientFile(options.servicesFile);

    const Application application(options);
    const auto links = std::make_shared<LinkDoorway>(Folders::Data(), **window);
    const Game::Launch game;
    RunMainLoop(**window, Frame::Step);
    return Lifecycle::ExitCode();
}
