/*
 * Plays the Theora video of an Ogg stream against a clock and writes the frame due as pixels,
 * behind C functions that find a decoder by handle. Opening reads the headers, runs through the
 * whole stream once for its length, then rewinds to the first frame. In play, Update moves the
 * clock, CreateFrame or CreateFrameBands decodes up to it and converts, and Verify then ends or
 * loops the stream; it acts only once a create call has run out of packets. Bytes go from the
 * source into ogg's page reader, then as packets through the stream state into the Theora decoder,
 * whose planes the converter turns into pixels.
 */
#include "platform/video/theora_decoder.h"

#include "platform/video/frame_conversion.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace
{

constexpr int MaxSide = 4096;
// With MaxSide this puts the largest padded frame side that Start accepts at 4096 + 272 = 4368,
// checked before the library allocates its frames.
constexpr unsigned MaxFramePadding = 256 + 16;
// The most that one Feed asks for, so a reader is called with a capacity of 4096.
constexpr long ReadChunk = 4096;

// The values are those of renderType, which Open checks to be 0 to 2 before it casts.
enum class Layout
{
    Colour = 0,
    Horizontal = 1,
    Vertical = 2,
};

/// Where a stream's bytes are: in memory, or behind a reader.
struct Source
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    INTERNAL_Reader reader{};

    // A reader counts only by its `read`; Open checks separately that it can rewind.
    bool Empty() const { return !data && !reader.read; }
};

/// One stream, in memory or read as it plays, and the state of its playback.
class Decoder
{
public:
    // The reader and the stream keep their memory from source to source, so that a replay allocates none of it.
    Decoder()
    {
        ogg_sync_init(&sync);
        // The serial number 0 is only a start; ReadHeaders sets the one of the Theora stream it
        // finds.
        ogg_stream_init(&stream, 0);
    }
    ~Decoder()
    {
        // Close resets the stream and the page reader, so it has to run before their memory is
        // cleared.
        Close();
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    // The library states are freed in the destructor, so a copy would free them a second time.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The former stream is closed before the new source is looked at, so a refused source also
    // leaves the decoder unloaded. A reader needs `rewind` even when it isn't looped, because
    // opening goes to the first byte twice: before the headers and after the length is measured.
    bool Open(const Source& from, bool loop, std::int32_t renderType)
    {
        Close();
        source = {};
        if (from.Empty() || (from.data && from.size == 0) || (!from.data && !from.reader.rewind) || renderType < 0 ||
            renderType > 2)
        {
            return false;
        }
        source = from;
        looped = loop;
        layout = static_cast<Layout>(renderType);
        if (!Start())
        {
            // Start can fail after the context exists, as when the last rewind fails, and Loaded()
            // looks at the context alone. Closing here keeps a failed source from passing as
            // loaded.
            Close();
            return false;
        }
        return true;
    }

    bool Loaded() const { return context != nullptr; }
    bool Ended() const { return ended; }
    // Governs only the clock: a paused or stopped decoder still delivers a frame that is due,
    // since DecodeToClock looks at neither flag.
    bool Playing() const { return Loaded() && !ended && !stopped && !paused; }
    bool Paused() const { return Loaded() && paused; }
    bool Looped() const { return looped; }
    int Width() const { return width; }
    int Height() const { return height; }
    float TotalTime() const { return totalTime; }
    int TotalFrames() const { return totalFrames; }
    float Clock() const { return static_cast<float>(clock); }
    // Before the first delivery deliveredFrame is -1, which is reported as 0.
    int CurrentFrame() const { return static_cast<int>(std::max<ogg_int64_t>(deliveredFrame, 0)); }

    void SetPause(bool value) { paused = value; }
    // The stream stays loaded and the clock stands still; SetPause(false) doesn't undo this, only
    // ResetPlayback does.
    void Stop() { stopped = true; }

    // Audio time replaces the clock, while elapsed time adds to it: at 2.0 with audioTime -1 and
    // elapsed 0.5 the clock becomes 2.5. NaN fails both comparisons, so it moves nothing. Audio
    // may set the clock back; decoding doesn't follow, and no new frame comes until the clock
    // passes the decoded one.
    float Advance(float elapsed, float audioTime)
    {
        if (Playing())
        {
            if (audioTime >= 0)
            {
                clock = audioTime;
            }
            else if (elapsed > 0 && std::isfinite(elapsed))
            {
                clock += elapsed;
            }
        }
        return Clock();
    }

    // True means that a new frame is due and the buffer holds it, even when nothing was written
    // because the stream repeated its picture. On false the buffer is untouched and the frame does
    // not count as delivered.
    bool CreateFrame(std::uint8_t* buffer, bool useShader, bool premultiplied)
    {
        if (!buffer || !DecodeToClock())
        {
            return false;
        }
        // A repeated picture is not converted again when it would go to the same address in the
        // same format. The address alone is compared, so this relies on the caller leaving the
        // buffer's contents as they were written.
        if (pictureChanged || buffer != written || useShader != writtenForShader ||
            premultiplied != writtenPremultiplied)
        {
            th_ycbcr_buffer planes;
            if (th_decode_ycbcr_out(context, planes) != 0)
            {
                return false;
            }
            Convert(planes, buffer, 0, height, useShader, premultiplied);
            pictureChanged = false;
            written = buffer;
            writtenForShader = useShader;
            writtenPremultiplied = premultiplied;
        }
        // Set only after the conversion, so that a frame whose planes could not be had is still
        // due at the next call.
        deliveredFrame = decodedFrame;
        return true;
    }

    bool CreateFrameBands(std::uint8_t* band, int bandRows, INTERNAL_BandTaker take, void* taker, bool useShader,
                          bool premultiplied)
    {
        if (!band || bandRows < 1 || !take || !DecodeToClock())
        {
            return false;
        }
        // Bands go where the whole frame went last; an unchanged picture written there already needs no new ones.
        if (pictureChanged || written != nullptr || useShader != writtenForShader ||
            premultiplied != writtenPremultiplied)
        {
            th_ycbcr_buffer planes;
            if (th_decode_ycbcr_out(context, planes) != 0)
            {
                return false;
            }
            // With 100 rows in bands of 32, `first` is 0, 32, 64 and 96, and the last band has 4
            // rows. Convert counts from the top instead, so it gets 68, 36, 4 and 0.
            for (int first = 0; first < height; first += bandRows)
            {
                const int rows = std::min(bandRows, height - first);
                // Counted from the bottom, as the rows are laid out.
                Convert(planes, band, height - first - rows, rows, useShader, premultiplied);
                take(taker, first, rows);
            }
            pictureChanged = false;
            // Null stands for bands: the next CreateFrame sees another address and writes its
            // buffer in full, while the next bands of an unchanged picture are skipped.
            written = nullptr;
            writtenForShader = useShader;
            writtenPremultiplied = premultiplied;
        }
        deliveredFrame = decodedFrame;
        return true;
    }

    // Waits for `exhausted`, which DecodeToClock sets when the clock asks for a frame after the
    // last one. With 90 frames at 30 a second, frame 89 stays current until the clock reaches 3.0
    // and frame 90 is sought.
    void Verify()
    {
        if (!Loaded() || ended || !exhausted)
        {
            return;
        }
        if (!looped)
        {
            ended = true;
            return;
        }
        // Taken before Start, which resets both the clock and the length. A stream without a known
        // length counts as one frame long, so fmod never divides by 0.
        const double played = std::max<double>(totalTime, 1 / framesPerSecond);
        // The time past the end carries into the next round: a length of 3 and a clock of 3.25
        // restart at 0.25, and a clock of 7.5 at 1.5.
        const double carried = std::fmod(std::max(clock - played, 0.0), played);
        // A loop opens the stream anew, headers and length included, so a reader is read through
        // again each time round.
        if (!Start())
        {
            ended = true;
            return;
        }
        clock = carried;
    }

private:
    /// Decodes up to the frame that the clock has reached; true when it has not been delivered yet.
    bool DecodeToClock()
    {
        if (!Loaded() || ended)
        {
            return false;
        }
        // At 30 frames a second a clock of 0.5 asks for frame 15.
        const double frames = std::floor(clock * framesPerSecond);
        // The upper limit keeps the cast within 64 bits for a huge clock; a negative or NaN
        // product gives frame 0.
        const ogg_int64_t target = frames > 0 ? static_cast<ogg_int64_t>(std::min(frames, 1e15)) : 0;
        // No packet is skipped when the clock jumps ahead, because Theora frames build on the ones
        // before them.
        while (decodedFrame < target && !exhausted)
        {
            ogg_packet packet;
            if (!NextPacket(packet))
            {
                exhausted = true;
                break;
            }
            ogg_int64_t position = -1;
            const int result = th_decode_packetin(context, &packet, &position);
            // Only 0 brings a new picture. A repeated frame or a packet that fails leaves the
            // previous one standing, but the frame number below still moves on, so the loop keeps
            // pace with the clock.
            if (result == 0)
            {
                hasPicture = true;
                pictureChanged = true;
            }
            // The granule position gives the exact frame number where the library reports one;
            // otherwise the frames are counted.
            decodedFrame = position >= 0 ? th_granule_frame(context, position) : decodedFrame + 1;
        }
        return hasPicture && decodedFrame > deliveredFrame;
    }

    // Frees what belongs to one stream, but only resets ogg's two states, which keep their memory.
    // Source, loop flag and layout stay, as Start needs them to open the same stream again.
    // Calling it twice does no harm.
    void Close()
    {
        if (context)
        {
            th_decode_free(context);
            context = nullptr;
        }
        if (setup)
        {
            th_setup_free(setup);
            setup = nullptr;
        }
        ogg_stream_reset(&stream);
        ogg_sync_reset(&sync);
        hasStream = false;
        // The two structures are cleared only once Start has initialised them.
        if (hasHeaders)
        {
            th_info_clear(&info);
            th_comment_clear(&comment);
            hasHeaders = false;
        }
        width = height = totalFrames = headerPackets = 0;
        totalTime = 0;
        ResetPlayback();
    }

    void ResetPlayback()
    {
        clock = 0;
        // With both at -1, frame 0 is already due at clock 0: the target 0 is above -1, so one
        // packet is decoded.
        decodedFrame = deliveredFrame = -1;
        hasPicture = pictureChanged = exhausted = ended = stopped = paused = false;
        written = nullptr;
    }

    /// Reads the headers from the first byte and stands before the first frame.
    bool Start()
    {
        const bool loop = looped;
        const Layout kind = layout;
        Close();
        looped = loop;
        layout = kind;
        if (!Restart())
        {
            return false;
        }

        th_info_init(&info);
        th_comment_init(&comment);
        // Set before the headers are read, so that Close also clears what a failed read left in
        // them.
        hasHeaders = true;
        if (!ReadHeaders())
        {
            return false;
        }

        // The header's sizes are unsigned 32-bit values. Cutting them to 4097 makes them fit an
        // int and still fail the check against MaxSide below.
        const auto pictureWidth = static_cast<int>(std::min<ogg_uint32_t>(info.pic_width, MaxSide + 1));
        const auto pictureHeight = static_cast<int>(std::min<ogg_uint32_t>(info.pic_height, MaxSide + 1));
        // The padded frame is what the library allocates; it may exceed the picture only by its offset and the
        // rounding to whole blocks, whatever the header says.
        if (info.frame_width > MaxSide + MaxFramePadding || info.frame_height > MaxSide + MaxFramePadding ||
            info.pic_x + static_cast<std::uint64_t>(info.pic_width) > info.frame_width ||
            info.pic_y + static_cast<std::uint64_t>(info.pic_height) > info.frame_height || info.fps_numerator == 0 ||
            info.fps_denominator == 0)
        {
            return false;
        }
        // A picture 1280 wide with its matte on the right gives a width of 640. Of an odd 641, the
        // halves take columns 0 to 319 and 320 to 639, and the last column is left out.
        width = layout == Layout::Horizontal ? pictureWidth / 2 : pictureWidth;
        height = layout == Layout::Vertical ? pictureHeight / 2 : pictureHeight;
        // A side of 1 that is halved becomes 0 and is refused here.
        if (width < 1 || height < 1 || pictureWidth > MaxSide || pictureHeight > MaxSide)
        {
            width = height = 0;
            return false;
        }
        framesPerSecond = static_cast<double>(info.fps_numerator) / info.fps_denominator;
        converter.Resize(width);

        context = th_decode_alloc(&info, setup);
        if (!context)
        {
            width = height = 0;
            return false;
        }
        // Needs the context to turn granule positions into frame numbers, and uses up the stream,
        // so Rewind has to follow.
        MeasureLength();
        return Rewind();
    }

    // Packets are peeked at first and taken only when they prove to be headers. headerPackets
    // counts those taken, and Rewind later skips as many.
    bool ReadHeaders()
    {
        ogg_page page;
        // The first pages start the streams; the Theora one is taken and the others (sound) are passed over.
        while (true)
        {
            if (!NextPage(page))
            {
                return false;
            }
            // In Ogg the opening pages of all streams come before any other page, so the first
            // page that is not one ends the search.
            if (!ogg_page_bos(&page))
            {
                if (!hasStream)
                {
                    return false;
                }
                // This page may belong to another stream; ogg_stream_pagein then refuses it by its
                // serial number, here as in the loops below and in NextPacket.
                ogg_stream_pagein(&stream, &page);
                break;
            }
            if (hasStream)
            {
                continue;
            }
            // Takes on the page's serial number, without which the page would be refused, and
            // drops what a candidate before it left behind.
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            if (ogg_stream_packetpeek(&stream, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0)
            {
                ogg_stream_packetout(&stream, &packet);
                hasStream = true;
                headerPackets = 1;
            }
        }
        // The other two headers follow; the first frame's packet ends them.
        while (true)
        {
            ogg_packet packet;
            const int peeked = ogg_stream_packetpeek(&stream, &packet);
            if (peeked == 1)
            {
                const int result = th_decode_headerin(&info, &comment, &setup, &packet);
                if (result < 0)
                {
                    return false;
                }
                // 0 means that the packet is the first frame's, so the headers are over; without a
                // setup header there is nothing to decode with.
                if (result == 0)
                {
                    return setup != nullptr;
                }
                ogg_stream_packetout(&stream, &packet);
                ++headerPackets;
            }
            else if (peeked < 0)
            {
                return false;
            }
            else
            {
                if (!NextPage(page))
                {
                    return false;
                }
                ogg_stream_pagein(&stream, &page);
            }
        }
    }

    /// Reads the whole stream as playing it will, which grows the reader's and the stream's memory to what the frames
    /// need before the first one is shown; its last granule position gives its frames and play time.
    void MeasureLength()
    {
        // Stays -1 when no packet carries a position, and frames and time then stay 0. Packets
        // that don't carry one have a granulepos of -1, so the last valid one is kept.
        ogg_int64_t last = -1;
        ogg_packet packet;
        while (NextPacket(packet))
        {
            if (packet.granulepos >= 0)
            {
                last = packet.granulepos;
            }
        }
        if (last >= 0)
        {
            // Frame numbers start at 0: a last frame of 89 means 90 frames, or 3 seconds at 30 a
            // second.
            const ogg_int64_t frames = th_granule_frame(context, last) + 1;
            totalFrames = static_cast<int>(std::clamp<ogg_int64_t>(frames, 0, INT32_MAX));
            totalTime = static_cast<float>(static_cast<double>(totalFrames) / framesPerSecond);
        }
    }

    /// Back to the first frame's packet, past the headers, keeping the memory.
    bool Rewind()
    {
        // Both may still hold data from the earlier reading, which would come out ahead of the
        // first page. The stream keeps its serial number through the reset.
        ogg_sync_reset(&sync);
        ogg_stream_reset(&stream);
        if (!Restart())
        {
            return false;
        }
        ogg_packet packet;
        // The library has the headers already, and th_decode_packetin takes only frame packets, so
        // these are read and dropped.
        for (int header = 0; header < headerPackets; ++header)
        {
            if (!NextPacket(packet))
            {
                return false;
            }
        }
        return true;
    }

    /// Back to the stream's first byte.
    bool Restart()
    {
        // Counts for bytes in memory; a reader keeps its own position and has to be told to go
        // back.
        readPosition = 0;
        return source.data || source.reader.rewind(source.reader.context) != 0;
    }

    /// Hands the stream's next bytes to the page reader; false when none are left or they cannot be read.
    bool Feed()
    {
        if (source.data && readPosition >= source.size)
        {
            return false;
        }
        // A source of 10000 bytes is fed as 4096, 4096 and 1808.
        const long wanted =
            source.data ? static_cast<long>(std::min<std::size_t>(ReadChunk, source.size - readPosition)) : ReadChunk;
        char* target = ogg_sync_buffer(&sync, wanted);
        if (!target)
        {
            return false;
        }
        long count = wanted;
        if (source.data)
        {
            std::memcpy(target, source.data + readPosition, static_cast<std::size_t>(count));
        }
        else
        {
            // The bytes go straight into the page reader's memory.
            const std::int32_t read = source.reader.read(source.reader.context, reinterpret_cast<std::uint8_t*>(target),
                                                         static_cast<std::int32_t>(wanted));
            // The end and a failure are treated alike: the stream is over at this point.
            if (read <= 0)
            {
                return false;
            }
            // A reader may return fewer bytes than asked for; a larger count is cut to the room
            // that was requested.
            count = std::min<long>(read, wanted);
        }
        // Only now do the bytes count as part of the stream, so the returns above leave the page
        // reader's contents as they were.
        ogg_sync_wrote(&sync, count);
        readPosition += static_cast<std::size_t>(count);
        return true;
    }

    // The page points into the page reader's memory and has to be used before more bytes are fed.
    bool NextPage(ogg_page& page)
    {
        while (true)
        {
            const int result = ogg_sync_pageout(&sync, &page);
            if (result == 1)
            {
                return true;
            }
            // 0 asks for more bytes. A negative result means that bytes were skipped to find the
            // next page, so the search goes on without feeding.
            if (result == 0 && !Feed())
            {
                return false;
            }
        }
    }

    // The packet points into the stream's memory and holds until the next page or packet is taken.
    // A negative result marks a gap, and the loop goes on with the packet after it.
    bool NextPacket(ogg_packet& packet)
    {
        while (true)
        {
            const int result = ogg_stream_packetout(&stream, &packet);
            if (result == 1)
            {
                return true;
            }
            if (result == 0)
            {
                ogg_page page;
                if (!NextPage(page))
                {
                    return false;
                }
                ogg_stream_pagein(&stream, &page);
            }
        }
    }

    /// The picture's rows from `firstRow`, counted from its top, into the buffer, bottom first.
    void Convert(const th_ycbcr_buffer planes, std::uint8_t* buffer, int firstRow, int rows, bool useShader,
                 bool premultiplied)
    {
        // Of the pixel format's two low bits, the first is clear for chroma halved across and the
        // second for chroma halved down: 4:2:0 is 0 and halves both, 4:2:2 is 2 and halves only
        // across, 4:4:4 is 3 and halves neither. The matte starts where the colour half ends.
        const VideoFrames::Picture picture{
            .width = width,
            .height = height,
            .left = static_cast<std::ptrdiff_t>(info.pic_x),
            .top = static_cast<std::ptrdiff_t>(info.pic_y),
            .halvedX = (info.pixel_fmt & 1) == 0,
            .yShift = (info.pixel_fmt & 2) == 0 ? 1 : 0,
            .matteX = layout == Layout::Horizontal ? width : 0,
            .matteY = layout == Layout::Vertical ? height : 0,
            .firstRow = firstRow,
            .rows = rows,
        };
        // Only the addresses are handed on; the samples stay in the decoder's memory.
        const VideoFrames::Plane decoded[3] = {
            {planes[0].data, planes[0].stride},
            {planes[1].data, planes[1].stride},
            {planes[2].data, planes[2].stride},
        };
        converter.Convert(decoded, picture, useShader, layout != Layout::Colour, premultiplied, buffer);
    }

    Source source;
    std::size_t readPosition = 0;
    bool looped = false;
    Layout layout = Layout::Colour;

    ogg_sync_state sync{};
    ogg_stream_state stream{};
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
    /// The Theora stream has been found among the first pages.
    bool hasStream = false;
    bool hasHeaders = false;
    int headerPackets = 0;

    int width = 0;
    int height = 0;
    int totalFrames = 0;
    float totalTime = 0;
    double framesPerSecond = 1;

    double clock = 0;
    // The last frame decoded and the last one handed out; a frame is due while the first is ahead
    // of the second.
    ogg_int64_t decodedFrame = -1;
    ogg_int64_t deliveredFrame = -1;
    bool hasPicture = false;
    bool pictureChanged = false;
    // No packets are left, though the last frame may still be showing; `ended` follows from it in
    // Verify and stops decoding altogether.
    bool exhausted = false;
    bool ended = false;
    bool stopped = false;
    bool paused = false;
    // Compared as an address and never read through; null after a reset or when bands were written
    // last.
    const std::uint8_t* written = nullptr;
    bool writtenForShader = false;
    bool writtenPremultiplied = false;
    VideoFrames::FrameConverter converter;
};

// The map owns the decoders. It is created at the first call and shared by all the entry points
// that take a handle.
std::map<std::int32_t, std::unique_ptr<Decoder>>& Decoders()
{
    static std::map<std::int32_t, std::unique_ptr<Decoder>> decoders;
    return decoders;
}

// Null for an unknown handle. The pointer holds until that handle is destroyed.
Decoder* Find(std::int32_t handle)
{
    const auto found = Decoders().find(handle);
    return found == Decoders().end() ? nullptr : found->second.get();
}

} // namespace

// An unknown handle is no error here: the functions that return a value give 0, and the others do
// nothing.
extern "C"
{

    std::int32_t INTERNAL_Instantiate()
    {
        static std::int32_t next = 0;
        const std::int32_t handle = next;
        // Goes back to 0 after the largest value, so that a handle is never negative.
        next = next == INT32_MAX ? 0 : next + 1;
        Decoders()[handle] = std::make_unique<Decoder>();
        return handle;
    }

    void INTERNAL_Destroy(std::int32_t handle)
    {
        // Erasing the entry runs the decoder's destructor, which closes its stream.
        Decoders().erase(handle);
    }

    const char* INTERNAL_GetVersionString()
    {
        return th_version_string();
    }

    std::int32_t INTERNAL_Source(std::int32_t handle, const std::uint8_t* bytes, std::int32_t length, std::int32_t loop,
                                 std::int32_t renderType)
    {
        Decoder* decoder = Find(handle);
        // The length is checked before the cast, which would turn a negative one into a huge size.
        // Null bytes are refused in Open.
        return decoder && length > 0 &&
                       decoder->Open({.data = bytes, .size = static_cast<std::size_t>(length)}, loop != 0, renderType)
                   ? 1
                   : 0;
    }

    std::int32_t INTERNAL_SourceReader(std::int32_t handle, INTERNAL_Reader reader, std::int32_t loop,
                                       std::int32_t renderType)
    {
        Decoder* decoder = Find(handle);
        return decoder && reader.read && decoder->Open({.reader = reader}, loop != 0, renderType) ? 1 : 0;
    }

    std::int32_t INTERNAL_GetWidth(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->Width() : 0;
    }

    std::int32_t INTERNAL_GetHeight(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->Height() : 0;
    }

    float INTERNAL_GetTotalTime(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->TotalTime() : 0;
    }

    std::int32_t INTERNAL_GetTotalFrames(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->TotalFrames() : 0;
    }

    std::int32_t INTERNAL_CreateFrame(std::int32_t handle, std::uint8_t** buffer, std::int32_t useShader,
                                      std::int32_t premultiplied)
    {
        Decoder* decoder = Find(handle);
        // The caller passes the address of its buffer pointer; either one being null gives 0.
        return decoder && buffer && decoder->CreateFrame(*buffer, useShader != 0, premultiplied != 0) ? 1 : 0;
    }

    std::int32_t INTERNAL_CreateFrameBands(std::int32_t handle, std::uint8_t* band, std::int32_t bandRows,
                                           INTERNAL_BandTaker take, void* taker, std::int32_t useShader,
                                           std::int32_t premultiplied)
    {
        Decoder* decoder = Find(handle);
        return decoder && decoder->CreateFrameBands(band, bandRows, take, taker, useShader != 0, premultiplied != 0)
                   ? 1
                   : 0;
    }

    float INTERNAL_Update(std::int32_t handle, float elapsed, float audioTime)
    {
        Decoder* decoder = Find(handle);
        return decoder ? decoder->Advance(elapsed, audioTime) : 0;
    }

    void INTERNAL_Verify(std::int32_t handle)
    {
        if (Decoder* decoder = Find(handle))
        {
            decoder->Verify();
        }
    }

    std::int32_t INTERNAL_IsPlay(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder && decoder->Playing() ? 1 : 0;
    }

    std::int32_t INTERNAL_IsPaused(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder && decoder->Paused() ? 1 : 0;
    }

    void INTERNAL_SetPause(std::int32_t handle, std::int32_t yesNo)
    {
        if (Decoder* decoder = Find(handle))
        {
            decoder->SetPause(yesNo != 0);
        }
    }

    std::int32_t INTERNAL_IsLooped(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder && decoder->Looped() ? 1 : 0;
    }

    std::int32_t INTERNAL_IsValid(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        // Pausing or stopping leaves the decoder valid; a failed source or the end of an unlooped
        // stream does not.
        return decoder && decoder->Loaded() && !decoder->Ended() ? 1 : 0;
    }

    void INTERNAL_Stop(std::int32_t handle)
    {
        if (Decoder* decoder = Find(handle))
        {
            decoder->Stop();
        }
    }

    float INTERNAL_GetCurTime(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->Clock() : 0;
    }

    std::int32_t INTERNAL_GetCurFrame(std::int32_t handle)
    {
        const Decoder* decoder = Find(handle);
        return decoder ? decoder->CurrentFrame() : 0;
    }

} // extern "C"
