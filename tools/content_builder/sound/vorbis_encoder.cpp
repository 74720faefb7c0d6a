/*
 * Compresses a stereo recording into an Ogg Vorbis file held in memory. Frames pass through the
 * Encoder in chunks: libvorbis cuts them into blocks, turns the blocks into packets, and libogg
 * gathers the packets into pages that TakePages appends to `file`. The constructor writes the
 * headers before any sound, and Finish must be the last call.
 */
#include "tools/content_builder/sound/vorbis_encoder.h"

#include <algorithm>
#include <span>

#include <vorbis/vorbisenc.h>

namespace Content
{

namespace
{

constexpr float Quality = 0.4f;
constexpr size_t FramesPerWrite = 4096;

class Encoder
{
public:
    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, 2, SampleRate, Quality);
        vorbis_analysis_init(&state, &info);
        vorbis_block_init(&state, &block);
        ogg_stream_init(&stream, 1);

        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
        {
            ogg_stream_packetin(&stream, &header);
        }
        vorbis_comment_clear(&comment);
        TakePages(ogg_stream_flush); // The sound must begin on a page of its own.
    }

    ~Encoder()
    {
        // Cleared in the reverse of the order of setup, since the block refers to the state and
        // the state to the info.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&state);
        vorbis_info_clear(&info);
    }

    // The C structs hold pointers to one another and to memory they own, so a copied encoder would
    // point into the original and free its memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Write(std::span<const glm::vec2> frames)
    {
        // libvorbis provides the buffer, with a separate array for each channel, so the
        // interleaved frames are split up here.
        float** channels = vorbis_analysis_buffer(&state, static_cast<int>(frames.size()));
        for (size_t index = 0; index < frames.size(); ++index)
        {
            channels[0][index] = frames[index].x;
            channels[1][index] = frames[index].y;
        }
        vorbis_analysis_wrote(&state, static_cast<int>(frames.size()));
        // A write may complete no block or several; frames that do not fill one wait inside
        // `state` for the next write.
        while (vorbis_analysis_blockout(&state, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&state, &packet) == 1;)
            {
                ogg_stream_packetin(&stream, &packet);
            }
        }
        // Hands out only pages that are full enough, and the rest stays in the stream until later
        // writes or the flush in Finish.
        TakePages(ogg_stream_pageout);
    }

    Bytes Finish()
    {
        Write({}); // No frames mean the end of the sound.
        TakePages(ogg_stream_flush);
        // Moves the file out, so the encoder has nothing left to give afterwards.
        return std::move(file);
    }

private:
    void TakePages(int (*next)(ogg_stream_state*, ogg_page*))
    {
        for (ogg_page page; next(&stream, &page) != 0;)
        {
            // A page points into the stream's own memory, so it is copied before the next call can
            // reuse that memory.
            file.append(reinterpret_cast<const char*>(page.header), page.header_len);
            file.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }

    vorbis_info info;
    vorbis_dsp_state state;
    vorbis_block block;
    ogg_stream_state stream;
    Bytes file;
};

} // namespace

Bytes EncodeVorbis(const Recording& recording)
{
    Encoder encoder;
    for (size_t first = 0; first < recording.size(); first += FramesPerWrite)
    {
        // The last chunk may be shorter but is never empty, because `first` is below the size. An
        // empty write would end the sound early.
        encoder.Write(std::span(recording).subspan(first, std::min(FramesPerWrite, recording.size() - first)));
    }
    return encoder.Finish();
}

} // namespace Content
