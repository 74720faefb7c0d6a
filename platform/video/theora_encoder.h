#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform
{

struct TheoraEncoderState;

/// Writes an Ogg Theora file with one video stream, frame by frame, for the content builder and the tests.
class TheoraEncoder
{
public:
    struct Settings
    {
        int width = 0;
        int height = 0;
        int framesPerSecond = 30;
        /// From 0 to 63.
        int quality = 48;
    };

    /// Throws std::invalid_argument for a side outside 1 to 4096 or a rate below 1.
    explicit TheoraEncoder(const Settings& settings);
    ~TheoraEncoder();
    TheoraEncoder(const TheoraEncoder&) = delete;
    TheoraEncoder& operator=(const TheoraEncoder&) = delete;

    /// One frame of width × height RGBA pixels, top row first; alpha is ignored. False for a wrong size.
    bool AddFrame(std::span<const std::uint8_t> rgba);
    /// Ends the stream and gives the file. Nothing can be added afterwards.
    std::vector<std::uint8_t> Finish();

private:
    void Submit(bool last);

    std::unique_ptr<TheoraEncoderState> state;
};

} // namespace Platform
