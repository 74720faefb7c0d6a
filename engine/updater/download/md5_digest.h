#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace OrvelEngine::UpdateSystem
{

/// A running MD5 digest, fed while the bytes stream in.
class Md5Digest
{
public:
    Md5Digest();
    ~Md5Digest();
    Md5Digest(const Md5Digest&) = delete;
    Md5Digest& operator=(const Md5Digest&) = delete;

    void Add(const void* data, std::size_t size);
    /// Starts again from nothing.
    void Reset();
    /// 32 lower-case hexadecimal digits; the digest then starts again.
    std::string Finish();

private:
    struct Context;
    std::unique_ptr<Context> context;
};

} // namespace OrvelEngine::UpdateSystem
