/*
 * Wraps an OpenSSL digest context that is ready for input from construction on: Add feeds it, and
 * Finish returns the hexadecimal text and prepares it for the next run.
 */
#include "engine/updater/download/md5_digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace OrvelEngine::UpdateSystem
{

struct Md5Digest::Context
{
    Context() : handle(EVP_MD_CTX_new()) {}
    ~Context() { EVP_MD_CTX_free(handle); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    EVP_MD_CTX* handle;
};

Md5Digest::Md5Digest() : context(std::make_unique<Context>())
{
    Reset();
}

Md5Digest::~Md5Digest() = default;

void Md5Digest::Add(const void* data, std::size_t size)
{
    EVP_DigestUpdate(context->handle, data, size);
}

void Md5Digest::Reset()
{
    // A failed allocation in Context shows up here as a null handle, so the constructor throws
    // instead of leaving an unusable digest.
    if (!context->handle || EVP_DigestInit_ex(context->handle, EVP_md5(), nullptr) != 1)
    {
        throw std::runtime_error("MD5 is not available");
    }
}

std::string Md5Digest::Finish()
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context->handle, digest.data(), &length);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half comes first: byte 0x3f becomes "3f".
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 0xf];
    }
    Reset();
    return text;
}

} // namespace OrvelEngine::UpdateSystem
