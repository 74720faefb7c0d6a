#include "engine/resources/md5_utils.h"

#include "platform/text/strings.h"

#include <openssl/md5.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace OrvelEngine::ResourceSystem::Md5Utils
{

namespace
{

/// MD5 through the digest's own functions. The library's general digest interface would serve as well, but its first
/// use loads the library's configuration and its providers' tables: some 2 MiB of its code and data held for the rest
/// of the run, for a hash that the launch takes of a few bytes.
class Digest
{
public:
    Digest()
    {
        if (MD5_Init(&context) != 1)
        {
            throw std::runtime_error("MD5 is not available");
        }
    }

    void Add(const void* data, std::size_t size) { MD5_Update(&context, data, size); }

    /// False unless the stream was read to its end.
    bool Add(std::istream& stream)
    {
        std::array<char, 16 * 1024> chunk;
        while (stream)
        {
            stream.read(chunk.data(), chunk.size());
            Add(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        }
        return stream.eof() && !stream.bad();
    }

    Hash Finish()
    {
        Hash hash{};
        MD5_Final(hash.data(), &context);
        return hash;
    }

private:
    MD5_CTX context{};
};

std::optional<std::string> ToText(const std::optional<Hash>& hash)
{
    return hash ? std::optional(HashToString(*hash)) : std::nullopt;
}

} // namespace

Hash GetMd5Hash(std::span<const std::uint8_t> data)
{
    Digest digest;
    digest.Add(data.data(), data.size());
    return digest.Finish();
}

std::optional<Hash> GetMd5Hash(std::istream& stream)
{
    Digest digest;
    return digest.Add(stream) ? std::optional(digest.Finish()) : std::nullopt;
}

std::optional<Hash> GetMd5Hash(const std::string& filePathName)
{
    std::ifstream file(filePathName, std::ios::binary);
    return GetMd5Hash(file);
}

std::optional<Hash> GetMd5Hash(std::vector<std::string> filesPathNames, std::string_view baseDirectoryPath)
{
    using namespace Platform::Strings;

    std::ranges::sort(filesPathNames);
    const bool hasBase = !TrimEnd(baseDirectoryPath, "/\\").empty();
    Digest digest;
    for (const std::string& path : filesPathNames)
    {
        const std::string name = ToLower(hasBase ? Replace(path, baseDirectoryPath, "") : path);
        digest.Add(name.data(), name.size());
        std::ifstream file(path, std::ios::binary);
        if (!digest.Add(file))
        {
            return std::nullopt;
        }
    }
    return digest.Finish();
}

std::string HashToString(const Hash& hash)
{
    return Platform::Strings::ToHex(hash);
}

std::string GetMd5HashString(std::span<const std::uint8_t> data)
{
    return HashToString(GetMd5Hash(data));
}

std::optional<std::string> GetMd5HashString(const std::string& filePathName)
{
    return ToText(GetMd5Hash(filePathName));
}

std::optional<std::string> GetMd5HashString(std::vector<std::string> filesPathNames, std::string_view baseDirectoryPath)
{
    return ToText(GetMd5Hash(std::move(filesPathNames), baseDirectoryPath));
}

} // namespace OrvelEngine::ResourceSystem::Md5Utils
