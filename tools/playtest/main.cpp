#include "platform/app/application.h"
#include "platform/graphics/bitmap.h"
#include "tools/playtest/playtest.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    // As the game sets it up, before the services' and the renderer's threads start.
    Platform::Application::SetUpAllocator();
    Tools::PlaytestOptions options;
    std::string now;
    std::array size{options.application.screenSize.x, options.application.screenSize.y};
    CLI::App flags("Plays Orvel Merge from a Lua script, without a display.", "playtest");
    flags.add_option("script", options.script, "The script to run")->required();
    flags.add_option("arguments", options.arguments, "Given to the script as `args`");
    flags.add_option("--data-dir", options.application.dataFolder, "Saves and logs (default: a temporary folder)");
    flags.add_option("--content", options.application.contentFolder, "The built content");
    flags.add_option("--seed", options.seed, "The seed of the dice");
    flags.add_option("--now", now, "Where the clock starts, in UTC, such as 2026-06-01T12:00:00");
    flags.add_flag("--services", options.services, "Starts the local services on a fresh store beside the data folder");
    flags.add_flag("--keep-services", options.keepServices, "Keeps the store of an earlier run of those services")
        ->needs("--services");
    flags.add_option("--published", options.published, "The content tree that those services serve")
        ->needs("--services");
    flags
        .add_option("--services-file", options.servicesClientFile,
                    "The client file of local services started apart, such as by orvel-services --client-file")
        ->excludes("--services");
    flags.add_option("--size", size, "The screen's size in pixels, as the game's own option")
        ->delimiter('x')
        ->option_text("WxH")
        ->check(CLI::Range(1, Platform::MaxImageSide));
    CLI11_PARSE(flags, argc, argv);
    options.application.screenSize = {size[0], size[1]};

    if (!now.empty() && !(options.now = Platform::DateTime::Parse(now)))
    {
        std::cerr << "--now: '" << now << "' is not a date and time\n";
        return 2;
    }
    std::filesystem::path& dataFolder = options.application.dataFolder;
    const bool isTemporary = dataFolder.empty();
    if (isTemporary)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-playtest-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            std::cerr << "Cannot create " << pattern << '\n';
            return 2;
        }
        dataFolder = pattern;
    }

    const std::vector<std::string> problems = Tools::Playtest(options).Run();
    if (isTemporary)
    {
        std::filesystem::remove_all(dataFolder);
    }
    for (const std::string& problem : problems)
    {
        std::cerr << "FAILED: " << problem << '\n';
    }
    return problems.empty() ? 0 : 1;
}
