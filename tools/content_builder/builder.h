#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tools/content_builder/art/sprite_renderer.h"
#include "tools/content_builder/output/package.h"

namespace Content
{

/// Turns a folder of sources into the two files that the game reads: "application.zip" and "builtin.bundle".
/// docs/content.md says what becomes of each folder.
class Builder
{
public:
    /// `packages` is the folder of the installed icon and font packages; `version` is the application's.
    Builder(const std::filesystem::path& packages, const std::filesystem::path& cacheFolder, std::string version);

    /// Throws at a mistake in the content, leaving the previous output as it was. With a `base`, the sources are a
    /// small pack that borrows the engine's needs from there, and whatever its "pack.lua" lists.
    void Build(const std::filesystem::path& sources, const std::filesystem::path& output,
               const std::filesystem::path& base = {}) const;

    /// Builds as Build does, then writes below `tree` what a content server holds for `contentVersion` of this
    /// application: its version file, the catalogue and every pack under its stored name. The sources are those of
    /// Build with the files of `overlay`, if given, replacing or adding theirs. The packs that differ from the built
    /// package are listed with their sizes; the others are byte for byte the same.
    void Publish(const std::filesystem::path& sources, const std::filesystem::path& output,
                 const std::filesystem::path& tree, const std::string& contentVersion,
                 const std::filesystem::path& overlay = {}) const;

private:
    Package MakePackage(const SourceTree& tree) const;
    Entries CollectBuiltIn(const SourceTree& tree) const;
    /// Gives the sprites of the scenes' groups, by "group:name", for the outlines that scenes trace.
    std::map<std::string, Sprite> AddArt(const SourceTree& tree, Package& package) const;
    void AddSounds(const SourceTree& tree, Package& package) const;
    /// Reads the videos and encodes those that the cache lacks; what it gives adds their packs to a package.
    std::function<void(Package&)> MakeVideos(const SourceTree& tree) const;

    std::filesystem::path packages;
    std::string version;
    Cache cache;
    SpriteRenderer spriteRenderer;
};

} // namespace Content
