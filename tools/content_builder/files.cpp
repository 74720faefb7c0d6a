/*
 * Reads and writes whole files and derives digests and names from text. WriteFile compares with
 * what is on disk through ReadFile, then goes through a draft and a rename, so a reader sees the
 * old contents or the new, not half of them.
 */
#include "tools/content_builder/files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <unistd.h>

namespace Content
{

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that did not open gets size 0, so that the read below fails with our message instead
    // of file_size throwing its own. An empty file passes and gives no bytes.
    Bytes bytes(file ? std::filesystem::file_size(path) : 0, '\0');
    if (!file.read(bytes.data(), std::ssize(bytes)))
    {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code missing;
    // For a missing file file_size gives the largest number, which matches no real size, so the
    // write goes ahead. Comparing sizes first saves reading a file that differs anyway.
    if (std::filesystem::file_size(path, missing) == bytes.size() && ReadFile(path) == bytes)
    {
        return;
    }
    std::filesystem::create_directories(path.parent_path());
    // Named after the thread, since several builders may be filling one cache.
    const std::string draft = fmt::format("{}.{}.tmp", path.string(), gettid());
    errno = 0;
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk may show only now; the check must come after it.
    file.close();
    if (!file)
    {
        // The streams leave the system's reason in errno: a full disk reads otherwise like a bad path.
        const std::string reason = errno != 0 ? std::strerror(errno) : "the stream failed";
        std::filesystem::remove(draft, missing);
        throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), reason));
    }
    std::filesystem::rename(draft, path);
}

std::string Md5(std::string_view bytes)
{
    std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string LowerCase(std::string text)
{
    // The letter is taken as unsigned because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

std::string Slug(std::string_view name)
{
    std::string slug;
    bool betweenWords = false;
    for (const unsigned char letter : name)
    {
        if (std::isalnum(letter))
        {
            // The dash waits for the next letter, so runs, leading and trailing separators leave
            // none: " Red -- hat! " gives "red-hat".
            if (betweenWords && !slug.empty())
            {
                slug += '-';
            }
            slug += static_cast<char>(std::tolower(letter));
            betweenWords = false;
        }
        else if (letter == ' ' || letter == '-' || letter == '_')
        {
            betweenWords = true;
        }
    }
    return slug;
}

} // namespace Content
