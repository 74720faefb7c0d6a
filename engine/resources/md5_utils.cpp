#include "engine/resources/md5_utils.h"

#include "platform/text/strings.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace OrvelEngine::ResourceSystem::Md5Utils
{

namespace
{

class Digest
{
public:
    Digest()
    {
        if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        {
            throw std::runtime_error("MD5 is not available");
        }
    }

    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(context.get(), data, size); }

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
        EVP_DigestFinal_ex(context.get(), hash.data(), nullptr);
        return hash;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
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
