/*
 * Reads the command line and runs one of three jobs on a Builder: publishing a content version,
 * building the sources as one pack, or building a pack from each folder directly inside them. The
 * result is given as the exit code, and an exception from a job ends as its message on the error
 * stream.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/content_builder/builder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    fs::path sources;
    fs::path output;
    fs::path packages;
    fs::path cache;
    fs::path base;
    std::string version;
    bool each = false;
    fs::path publish;
    std::string contentVersion;
    fs::path overlay;

    CLI::App app("Builds the packs that the game reads from the sources of its content.");
    app.add_option("sources", sources, "The folder of sources")->required();
    app.add_option("output", output, "The folder to write to")->required();
    app.add_option("--version", version, "The version of the application")->required();
    app.add_option("--packages", packages, "The folder of the icon and font packages")->required();
    app.add_option("--cache", cache, "Where to keep rendered art and sound, unless ORVEL_CONTENT_CACHE says")
        ->required();
    app.add_option("--base", base, "The sources that a small pack borrows from");
    app.add_flag("--each", each, "Build each folder of the sources as a pack of its own");
    auto* publishing =
        app.add_option("--publish", publish, "Also write a content server's tree of a content version in this folder");
    app.add_option("--content-version", contentVersion, "The content version to publish")->needs(publishing);
    app.add_option("--overlay", overlay, "Files that replace or add to those of the sources when publishing")
        ->needs(publishing);
    // Publishing takes the sources as one package, so it cannot be combined with a pack for each
    // folder.
    publishing->excludes("--each");
    // The macro returns from main by itself on a bad command line or a request for help.
    CLI11_PARSE(app, argc, argv);
    // The environment wins over --cache, which must be given all the same. A variable that is set
    // but empty counts as unset.
    if (const char* shared = std::getenv("ORVEL_CONTENT_CACHE"); shared && *shared)
    {
        cache = shared;
    }

    try
    {
        const Content::Builder builder(packages, cache, version);
        if (!publish.empty())
        {
            // The options above make --content-version need --publish but not the reverse, so that
            // half is checked here, before anything is built.
            if (contentVersion.empty())
            {
                std::cerr << "--publish needs --content-version\n";
                return EXIT_FAILURE;
            }
            builder.Publish(sources, output, publish, contentVersion, overlay);
            return EXIT_SUCCESS;
        }
        if (!each)
        {
            builder.Build(sources, output, base);
            return EXIT_SUCCESS;
        }
        // Files lying directly in the sources are passed over. A folder "a" is written to "a"
        // below the output; the first one that fails ends the run, and packs built before it stay.
        for (const fs::directory_entry& pack : fs::directory_iterator(sources))
        {
            if (pack.is_directory())
            {
                builder.Build(pack.path(), output / pack.path().filename(), base);
            }
        }
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
