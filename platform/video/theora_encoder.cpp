/*
 * Turns RGBA pictures into an Ogg Theora file held in memory. The constructor writes the stream
 * headers into the file buffer, and each added frame is converted to three YCbCr planes that wait
 * there until the next frame or the end arrives. This one-frame delay exists because the encoder
 * must be told which frame is the last as its packets are taken out. Packets go from the encoder
 * into the Ogg stream, and finished pages are copied from there to the buffer that the caller
 * receives at the end.
 */
#include "platform/video/theora_encoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <stdexcept>

namespace Platform
{

struct TheoraEncoderState
{
    th_info info{};
    th_enc_ctx* context = nullptr;
    ogg_stream_state stream{};
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> planes[3];
    // True while the planes hold a converted frame that the encoder has not been given yet.
    bool pending = false;
    bool finished = false;
    std::vector<std::uint8_t> file;

    // The page points into memory owned by the Ogg stream, which later calls on the stream may
    // reuse, so header and body are copied at once.
    void Append(const ogg_page& page)
    {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    }

    // Forces out whatever packets are queued, even if they fill only part of a page. Drain uses
    // the pageout call instead, which waits for a reasonably full page and so keeps the container
    // overhead low.
    void Flush()
    {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
        {
            Append(page);
        }
    }

    // Moves each ready packet from the encoder to the stream. With last set, the encoder marks the
    // final packet as the end of the stream, so it may be true for one frame only, the closing
    // one.
    void Drain(bool last)
    {
        ogg_packet packet;
        while (th_encode_packetout(context, last ? 1 : 0, &packet) > 0)
        {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&stream, &page) != 0)
            {
                Append(page);
            }
        }
    }
};

namespace
{

// Gives the next multiple of 16, as Theora codes frames in whole 16 by 16 blocks: 1 becomes 16, 16
// stays 16 and 17 becomes 32.
int RoundUp16(int value)
{
    return (value + 15) & ~15;
}

} // namespace

TheoraEncoder::TheoraEncoder(const Settings& settings) : state(std::make_unique<TheoraEncoderState>())
{
    if (settings.width < 1 || settings.height < 1 || settings.width > 4096 || settings.height > 4096 ||
        settings.framesPerSecond < 1)
    {
        throw std::invalid_argument("TheoraEncoder: bad picture size or frame rate");
    }
    TheoraEncoderState& s = *state;
    s.width = settings.width;
    s.height = settings.height;
    th_info_init(&s.info);
    // The coded frame is the padded size, while the picture fields keep the real size, so a player
    // crops the padding away. A 100 by 50 picture is coded as 112 by 64.
    s.info.frame_width = static_cast<ogg_uint32_t>(RoundUp16(s.width));
    s.info.frame_height = static_cast<ogg_uint32_t>(RoundUp16(s.height));
    s.info.pic_width = static_cast<ogg_uint32_t>(s.width);
    s.info.pic_height = static_cast<ogg_uint32_t>(s.height);
    s.info.pic_x = 0;
    s.info.pic_y = 0;
    s.info.fps_numerator = static_cast<ogg_uint32_t>(settings.framesPerSecond);
    s.info.fps_denominator = 1;
    s.info.aspect_numerator = 1;
    s.info.aspect_denominator = 1;
    s.info.colorspace = TH_CS_UNSPECIFIED;
    s.info.pixel_fmt = TH_PF_420;
    s.info.quality = std::clamp(settings.quality, 0, 63);
    // A zero bitrate leaves the quality value in charge of the rate.
    s.info.target_bitrate = 0;
    s.context = th_encode_alloc(&s.info);
    if (!s.context)
    {
        // The destructor does not run when the constructor throws, so the info is released here.
        th_info_clear(&s.info);
        throw std::invalid_argument("TheoraEncoder: the encoder refused the settings");
    }
    ogg_stream_init(&s.stream, 1);

    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // The headers must all be taken out before the first frame goes in.
    while (th_encode_flushheader(s.context, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&s.stream, &packet);
        if (first)
        {
            // The first header page stands alone.
            s.Flush();
            first = false;
        }
    }
    // Closes the page of the remaining headers, so that video data starts on a fresh one.
    s.Flush();
    th_comment_clear(&comment);

    // Chroma has half the width and half the height of luma. Both halves are exact, because the
    // frame sides are multiples of 16.
    s.planes[0].resize(s.info.frame_width * s.info.frame_height);
    s.planes[1].assign((s.info.frame_width / 2) * (s.info.frame_height / 2), 128);
    s.planes[2].assign((s.info.frame_width / 2) * (s.info.frame_height / 2), 128);
}

TheoraEncoder::~TheoraEncoder()
{
    th_encode_free(state->context);
    ogg_stream_clear(&state->stream);
    th_info_clear(&state->info);
}

bool TheoraEncoder::AddFrame(std::span<const std::uint8_t> rgba)
{
    TheoraEncoderState& s = *state;
    if (s.finished || rgba.size() != static_cast<std::size_t>(s.width) * s.height * 4)
    {
        return false;
    }
    // The planes are about to be overwritten, so the waiting frame must be encoded first. Another
    // frame is known to follow it, hence false.
    if (s.pending)
    {
        Submit(false);
    }
    const int frameWidth = static_cast<int>(s.info.frame_width);
    const int frameHeight = static_cast<int>(s.info.frame_height);
    const int chromaWidth = frameWidth / 2;
    // Edge pixels repeat into the padding, so that nothing dark bleeds into the picture's border.
    for (int y = 0; y < frameHeight; ++y)
    {
        const int sourceY = std::min(y, s.height - 1);
        for (int x = 0; x < frameWidth; ++x)
        {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sourceY) * s.width + std::min(x, s.width - 1)) * 4];
            // Fixed-point video-range luma, where 32768 rounds to nearest. Black gives 16, and
            // white gives 14385188 / 65536 = 219, plus 16 = 235.
            const int luma = (16829 * p[0] + 33039 * p[1] + 6416 * p[2] + 32768) / 65536 + 16;
            s.planes[0][static_cast<std::size_t>(y) * frameWidth + x] = static_cast<std::uint8_t>(luma);
        }
    }
    for (int y = 0; y < frameHeight / 2; ++y)
    {
        for (int x = 0; x < chromaWidth; ++x)
        {
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int dy = 0; dy < 2; ++dy)
            {
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = std::min(x * 2 + dx, s.width - 1);
                    const int sy = std::min(y * 2 + dy, s.height - 1);
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sy) * s.width + sx) * 4];
                    red += p[0];
                    green += p[1];
                    blue += p[2];
                }
            }
            // The sums cover four pixels, so the divisor is 4 * 65536. The weights add up to zero,
            // which leaves every grey at 128; pure blue gives 112 + 128 = 240.
            const int cb = (-9714 * red - 19070 * green + 28784 * blue + 4 * 32768) / (4 * 65536) + 128;
            const int cr = (28784 * red - 24103 * green - 4681 * blue + 4 * 32768) / (4 * 65536) + 128;
            s.planes[1][static_cast<std::size_t>(y) * chromaWidth + x] =
                static_cast<std::uint8_t>(std::clamp(cb, 0, 255));
            s.planes[2][static_cast<std::size_t>(y) * chromaWidth + x] =
                static_cast<std::uint8_t>(std::clamp(cr, 0, 255));
        }
    }
    s.pending = true;
    return true;
}

void TheoraEncoder::Submit(bool last)
{
    TheoraEncoderState& s = *state;
    th_ycbcr_buffer buffer;
    const int widths[3] = {static_cast<int>(s.info.frame_width), static_cast<int>(s.info.frame_width / 2),
                           static_cast<int>(s.info.frame_width / 2)};
    const int heights[3] = {static_cast<int>(s.info.frame_height), static_cast<int>(s.info.frame_height / 2),
                            static_cast<int>(s.info.frame_height / 2)};
    for (int plane = 0; plane < 3; ++plane)
    {
        buffer[plane].width = widths[plane];
        buffer[plane].height = heights[plane];
        buffer[plane].stride = widths[plane];
        buffer[plane].data = s.planes[plane].data();
    }
    th_encode_ycbcr_in(s.context, buffer);
    s.Drain(last);
    s.pending = false;
}

// Encodes the waiting frame as the last one and flushes the partial page. Without any frame the
// result holds just the headers. The buffer is moved out, so a second call returns an empty
// vector.
std::vector<std::uint8_t> TheoraEncoder::Finish()
{
    TheoraEncoderState& s = *state;
    if (!s.finished)
    {
        if (s.pending)
        {
            Submit(true);
        }
        s.Flush();
        s.finished = true;
    }
    return std::move(s.file);
}

} // namespace Platform
