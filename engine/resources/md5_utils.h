#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// MD5 digests, which name content files and detect damaged transfers. They are no protection against tampering.
/// Whatever cannot be read gives no digest.
namespace OrvelEngine::ResourceSystem::Md5Utils
{

using Hash = std::array<std::uint8_t, 16>;

Hash GetMd5Hash(std::span<const std::uint8_t> data);
/// From the stream's position to its end.
std::optional<Hash> GetMd5Hash(std::istream& stream);
std::optional<Hash> GetMd5Hash(const std::string& filePathName);
/// One digest over the files' names and contents, whatever order they are listed in. The base directory is left out
/// of the names.
std::optional<Hash> GetMd5Hash(std::vector<std::string> filesPathNames, std::string_view baseDirectoryPath = {});

/// 32 lower-case hexadecimal digits.
std::string HashToString(const Hash& hash);

std::string GetMd5HashString(std::span<const std::uint8_t> data);
std::optional<std::string> GetMd5HashString(const std::string& filePathName);
std::optional<std::string> GetMd5HashString(std::vector<std::string> filesPathNames,
                                            std::string_view baseDirectoryPath = {});

} // namespace OrvelEngine::ResourceSystem::Md5Utils
