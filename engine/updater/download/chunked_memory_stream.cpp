/*
 * Keeps a growing stream of bytes in memory as a list of equally sized chunks, so growth adds a
 * chunk and does not move the bytes already written. A position divided by chunkSize gives the
 * chunk, and the remainder gives the place in it. The end is kept as lastChunkPosIndex and
 * lastChunkPos, which Write moves forward and SetLength moves back. Length, and through it reading
 * and seeking, relies on the last chunk in the list being the one that holds the end.
 */
#include "engine/updater/download/chunked_memory_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace OrvelEngine::UpdateSystem
{
namespace
{

[[noreturn]] void OutOfRange(const char* name)
{
    throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") +
                            name + "')");
}

} // namespace

ChunkedMemoryStream::ChunkedMemoryStream() : ChunkedMemoryStream(DefaultChunkSize) {}

ChunkedMemoryStream::ChunkedMemoryStream(std::int32_t chunkSize) : chunks(std::make_unique<std::vector<Chunk>>())
{
    SetChunkSize(chunkSize);
    // There is a chunk from the start, so the first Write has somewhere to go and Length has a
    // last chunk to count from.
    chunks->push_back(std::make_unique<std::uint8_t[]>(static_cast<size_t>(this->chunkSize)));
}

ChunkedMemoryStream::ChunkedMemoryStream(std::span<const std::uint8_t> buffer)
    : ChunkedMemoryStream(DefaultChunkSize, buffer)
{
}

ChunkedMemoryStream::ChunkedMemoryStream(std::int32_t chunkSize, std::span<const std::uint8_t> buffer)
    : ChunkedMemoryStream(chunkSize)
{
    Write(buffer);
    // Rewound so that a reader starts at the first byte of the given data.
    position = 0;
}

ChunkedMemoryStream::~ChunkedMemoryStream()
{
    Dispose();
}

void ChunkedMemoryStream::SetChunkSize(std::int32_t value)
{
    // Chunks are allocated at this size and positions are divided by it, so it must be set before
    // the first chunk is made, and it cannot be zero.
    if (value < 1 || value > LargestChunkSize)
    {
        OutOfRange("value");
    }
    chunkSize = value;
}

void ChunkedMemoryStream::CheckNotDisposed() const
{
    if (!chunks)
    {
        throw std::logic_error("Cannot access a disposed stream");
    }
}

void ChunkedMemoryStream::CheckBuffer(const std::uint8_t* buffer, std::size_t bufferLength, int offset, int count) const
{
    if (!buffer)
    {
        throw std::invalid_argument("Value cannot be null. (Parameter 'buffer')");
    }
    if (offset < 0)
    {
        OutOfRange("offset");
    }
    if (count < 0)
    {
        OutOfRange("count");
    }
    // The offset is capped at the buffer's length so that the unsigned subtraction cannot wrap.
    // With 10 bytes, offset 7 leaves room for 3, and offset 12 leaves room for 0.
    if (static_cast<std::size_t>(count) > bufferLength - std::min(bufferLength, static_cast<std::size_t>(offset)))
    {
        throw std::invalid_argument("Offset and length were out of bounds for the array. (Parameter 'count')");
    }
    CheckNotDisposed();
}

std::int64_t ChunkedMemoryStream::Length() const
{
    CheckNotDisposed();
    // Every chunk but the last counts as full. With chunks of 4, ten bytes take three chunks with
    // lastChunkPos 2, which gives 2 + 4 * 2 = 10.
    return chunks->empty()
               ? 0
               : lastChunkPos + static_cast<std::int64_t>(chunkSize) * static_cast<std::int64_t>(chunks->size() - 1);
}

std::int64_t ChunkedMemoryStream::Position() const
{
    CheckNotDisposed();
    return position;
}

void ChunkedMemoryStream::SetPosition(std::int64_t value)
{
    CheckNotDisposed();
    // The end itself is allowed, but nothing beyond it, so a write can never leave a gap of
    // unwritten bytes.
    if (value < 0 || value > Length())
    {
        OutOfRange("value");
    }
    position = value;
}

void ChunkedMemoryStream::Write(const std::uint8_t* buffer, std::size_t bufferLength, int offset, int count)
{
    CheckBuffer(buffer, bufferLength, offset, count);
    auto index = static_cast<size_t>(position / chunkSize);
    auto inChunk = static_cast<size_t>(position % chunkSize);
    const std::uint8_t* from = buffer + offset;
    size_t left = static_cast<size_t>(count);
    while (left > 0)
    {
        // This happens after SetLength has cut the stream exactly at a chunk's end: the position
        // may then point just past the last chunk.
        if (index == chunks->size())
        {
            chunks->push_back(std::make_unique<std::uint8_t[]>(static_cast<size_t>(chunkSize)));
        }
        const size_t copied = std::min(left, static_cast<size_t>(chunkSize) - inChunk);
        std::memcpy((*chunks)[index].get() + inChunk, from, copied);
        from += copied;
        left -= copied;
        inChunk += copied;
        if (inChunk == static_cast<size_t>(chunkSize))
        {
            // A filled last chunk gets its successor at once, even when no bytes are left. Eight
            // bytes in chunks of 4 end at index 2, offset 0, and Length gives 0 + 4 * 2 = 8;
            // without the empty third chunk it would give 4.
            if (index + 1 == chunks->size())
            {
                chunks->push_back(std::make_unique<std::uint8_t[]>(static_cast<size_t>(chunkSize)));
            }
            ++index;
            inChunk = 0;
        }
    }
    position += count;
    const auto endIndex = static_cast<std::int32_t>(position / chunkSize);
    const auto endOffset = static_cast<std::int32_t>(position % chunkSize);
    // The end moves only when the write has passed it, so overwriting bytes in the middle leaves
    // the length alone.
    if (endIndex > lastChunkPosIndex || (endIndex == lastChunkPosIndex && endOffset > lastChunkPos))
    {
        lastChunkPosIndex = endIndex;
        lastChunkPos = endOffset;
    }
}

void ChunkedMemoryStream::Write(std::span<const std::uint8_t> bytes)
{
    // An empty span may have a null data pointer, which CheckBuffer would refuse, so a dummy
    // address stands in for it.
    static const std::uint8_t none = 0;
    Write(bytes.empty() ? &none : bytes.data(), bytes.size(), 0, static_cast<int>(bytes.size()));
}

void ChunkedMemoryStream::WriteByte(std::uint8_t value)
{
    Write(&value, 1, 0, 1);
}

int ChunkedMemoryStream::Read(std::uint8_t* buffer, std::size_t bufferLength, int offset, int count)
{
    CheckBuffer(buffer, bufferLength, offset, count);
    const std::int64_t length = Length();
    if (position >= length)
    {
        return 0;
    }
    // Cut to what is left, so the result may be smaller than count. Reading 5 bytes from position
    // 3 with chunks of 4 copies 1 byte from the first chunk, then 4 from the second.
    const auto total = static_cast<int>(std::min<std::int64_t>(count, length - position));
    int done = 0;
    while (done < total)
    {
        const auto index = static_cast<size_t>(position / chunkSize);
        const auto inChunk = static_cast<size_t>(position % chunkSize);
        const int copied = std::min(total - done, chunkSize - static_cast<int>(inChunk));
        std::memcpy(buffer + offset + done, (*chunks)[index].get() + inChunk, static_cast<size_t>(copied));
        done += copied;
        position += copied;
    }
    return total;
}

int ChunkedMemoryStream::ReadByte()
{
    CheckNotDisposed();
    if (position >= Length())
    {
        // No byte has this value, so it marks the end of the stream.
        return -1;
    }
    const std::uint8_t value = (*chunks)[static_cast<size_t>(position / chunkSize)][position % chunkSize];
    ++position;
    return value;
}

std::int64_t ChunkedMemoryStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    CheckNotDisposed();
    // Each case goes through SetPosition, so a target outside the stream throws and leaves the
    // position as it was. From the end the offset is zero or negative: with length 10, -3 leads to
    // 7.
    switch (origin)
    {
    case SeekOrigin::Begin:
        SetPosition(offset);
        break;
    case SeekOrigin::Current:
        SetPosition(position + offset);
        break;
    case SeekOrigin::End:
        SetPosition(Length() + offset);
        break;
    }
    return position;
}

void ChunkedMemoryStream::SetLength(std::int64_t value)
{
    CheckNotDisposed();
    // The length can only be cut, never extended.
    if (value < 0 || value > Length())
    {
        OutOfRange("value");
    }
    // Rounded up to whole chunks, and at least one is kept. With chunks of 4, length 5 keeps two
    // chunks with lastChunkPos 1, length 8 keeps two with lastChunkPos 4, and length 0 keeps one
    // with lastChunkPos 0.
    const auto kept = std::max<std::int64_t>(1, (value + chunkSize - 1) / chunkSize);
    chunks->resize(static_cast<size_t>(kept));
    lastChunkPosIndex = static_cast<std::int32_t>(kept - 1);
    lastChunkPos = static_cast<std::int32_t>(value - (kept - 1) * chunkSize);
    // A position beyond the new end is pulled back to it, which keeps the rule that SetPosition
    // enforces.
    position = std::min(position, value);
}

std::vector<std::uint8_t> ChunkedMemoryStream::ToArray() const
{
    std::vector<std::uint8_t> bytes;
    WriteTo(bytes);
    return bytes;
}

void ChunkedMemoryStream::WriteTo(std::vector<std::uint8_t>& target) const
{
    CheckNotDisposed();
    // The bytes are added after whatever the target already holds, and the stream's own position
    // plays no part.
    target.reserve(target.size() + static_cast<size_t>(Length()));
    for (size_t i = 0; i < chunks->size(); ++i)
    {
        const size_t used =
            i + 1 == chunks->size() ? static_cast<size_t>(lastChunkPos) : static_cast<size_t>(chunkSize);
        target.insert(target.end(), (*chunks)[i].get(), (*chunks)[i].get() + used);
    }
}

void ChunkedMemoryStream::WriteTo(ChunkedMemoryStream* stream) const
{
    if (!stream)
    {
        throw std::invalid_argument("Value cannot be null. (Parameter 'stream')");
    }
    // ToArray makes a full copy first, so the source is not being read while the target changes,
    // even if both are the same stream. The bytes land at the target's current position.
    stream->Write(ToArray());
}

void ChunkedMemoryStream::Dispose()
{
    // Null chunks are what marks the stream as disposed, so a second call does nothing. With
    // freeOnDispose off, the data stays and the stream remains usable.
    if (freeOnDispose && chunks)
    {
        chunks.reset();
        chunkSize = 0;
        position = 0;
    }
}

} // namespace OrvelEngine::UpdateSystem
