#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "tools/content_builder/files.h"

namespace Content
{

/// Rendered pictures and sounds on disk, each filed under a digest of all that it was made from. Any number of
/// threads and builders may share one folder, and it may be deleted at any time between builds.
class Cache
{
public:
    explicit Cache(std::filesystem::path folder) : folder(std::move(folder)) {}

    /// What `make` gave for this `description`, now or in an earlier build.
    Bytes Get(std::string_view description, const std::function<Bytes()>& make) const;

private:
    std::filesystem::path folder;
};

} // namespace Content
