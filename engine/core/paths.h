#pragma once

// Joining and comparing paths, addresses and version numbers. A separator is "/" or "\".

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace OrvelEngine::Utils
{

/// Joins two or more parts with single slashes. The result starts with "/" when the first part does and ends with
/// one when the last part ends with a separator. A leading "jar:file:///" is kept as it is.
std::string PathCombine(std::span<const std::string_view> args);

template <class... Rest>
std::string PathCombine(std::string_view first, std::string_view second, const Rest&... rest)
{
    return PathCombine(std::array{first, second, std::string_view(rest)...});
}

/// The absolute path without "." and ".." pieces. The file need not exist.
std::string GetCanonicalPath(std::string_view path);

/// "/a/b/c" relative to "/a/x" is "../b/c".
std::string MakeRelativePath(std::string_view path, std::string_view relativeToDir);

/// A sibling directory: "/data/res" with "_old" is "/data/res_old".
std::string AddTailToDirectoryPath(std::string_view directoryPath, std::string_view tail);

/// Joins the parts of an address. Null and empty parts are logged and skipped.
std::string UriCombine(std::span<const std::string_view> uriParts);

template <class... Rest>
std::string UriCombine(std::string_view first, std::string_view second, const Rest&... rest)
{
    return UriCombine(std::array{first, second, std::string_view(rest)...});
}

/// Compares dotted numbers: 1, -1 or 0. A piece that is not a number is logged and gives 0.
int CompareVersions(std::string_view version1, std::string_view version2);

} // namespace OrvelEngine::Utils
