#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace OrvelEngine::UpdateSystem
{

/// A seekable stream in memory, kept as a list of equal chunks, so that growing never copies the bytes held and no
/// single allocation exceeds the chunk size. Not for use by several threads at once.
class ChunkedMemoryStream
{
public:
    static constexpr std::int32_t DefaultChunkSize = 65536;
    static constexpr std::int32_t LargestChunkSize = 84999;

    enum class SeekOrigin
    {
        Begin,
        Current,
        End,
    };

    ChunkedMemoryStream();
    explicit ChunkedMemoryStream(std::int32_t chunkSize);
    /// The buffer is written into the stream, and the position set back to 0.
    explicit ChunkedMemoryStream(std::span<const std::uint8_t> buffer);
    ChunkedMemoryStream(std::int32_t chunkSize, std::span<const std::uint8_t> buffer);
    ~ChunkedMemoryStream();
    ChunkedMemoryStream(const ChunkedMemoryStream&) = delete;
    ChunkedMemoryStream& operator=(const ChunkedMemoryStream&) = delete;

    static bool CanRead() { return true; }
    static bool CanSeek() { return true; }
    static bool CanWrite() { return true; }

    std::int32_t ChunkSize() const { return chunkSize; }
    /// 1 to 84,999; change it only while the stream is empty.
    void SetChunkSize(std::int32_t value);
    bool FreeOnDispose() const { return freeOnDispose; }
    void SetFreeOnDispose(bool value) { freeOnDispose = value; }

    std::int64_t Length() const;
    std::int64_t Position() const;
    /// Within 0 to Length.
    void SetPosition(std::int64_t value);
    /// The chunks held, for a check of the layout.
    std::size_t ChunkCount() const { return chunks ? chunks->size() : 0; }

    /// Bytes read into `buffer` at `offset`, at most `count`; 0 at the end.
    int Read(std::uint8_t* buffer, std::size_t bufferLength, int offset, int count);
    /// The byte, or -1 at the end.
    int ReadByte();
    void Write(const std::uint8_t* buffer, std::size_t bufferLength, int offset, int count);
    void Write(std::span<const std::uint8_t> bytes);
    void WriteByte(std::uint8_t value);
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    /// Truncates; the stream cannot grow this way.
    void SetLength(std::int64_t value);
    std::vector<std::uint8_t> ToArray() const;
    void WriteTo(ChunkedMemoryStream* stream) const;
    void WriteTo(std::vector<std::uint8_t>& target) const;
    static void Flush() {}

    /// Drops the chunks unless FreeOnDispose was cleared. May be called twice.
    void Dispose();

private:
    void CheckBuffer(const std::uint8_t* buffer, std::size_t bufferLength, int offset, int count) const;
    void CheckNotDisposed() const;

    using Chunk = std::unique_ptr<std::uint8_t[]>;
    std::unique_ptr<std::vector<Chunk>> chunks;
    std::int64_t position = 0;
    std::int32_t chunkSize = DefaultChunkSize;
    std::int32_t lastChunkPos = 0;
    std::int32_t lastChunkPosIndex = 0;
    bool freeOnDispose = true;
};

} // namespace OrvelEngine::UpdateSystem
