#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/content_builder/art/bitmap.h"

namespace Content
{

/// The icons of the two icon packages, by their Unicode names in lower case with dashes: "woman-farmer". Nothing is
/// read until an icon is asked for. Safe to share between threads.
class IconLibrary
{
public:
    explicit IconLibrary(std::filesystem::path packages) : packages(std::move(packages)) {}

    /// The icon as a square of `side` pixels: from its ready-made picture, or from its drawing where that would blur.
    Bitmap Render(const std::string& name, int side) const;

private:
    std::filesystem::path FindPicture(const std::string& name) const;
    std::string FindDrawing(std::string_view name) const;

    std::filesystem::path packages;
    mutable std::once_flag namesRead;
    mutable std::map<std::string, std::string> codePointsByName;
    mutable std::once_flag drawingsRead;
    mutable std::string drawings;
};

} // namespace Content
