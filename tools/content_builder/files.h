#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Whole-file input and output, and the few text helpers that the builder shares.
namespace Content
{

/// The contents of a binary file.
using Bytes = std::string;

Bytes ReadFile(const std::filesystem::path& path);

/// Replaces the file in one step, making its folder if need be. A file that already holds `bytes` is left alone.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The digest in lower-case hexadecimal.
std::string Md5(std::string_view bytes);

std::string LowerCase(std::string text);

/// Lower-case words joined by dashes: "Woman's hat" gives "womans-hat".
std::string Slug(std::string_view name);

} // namespace Content
