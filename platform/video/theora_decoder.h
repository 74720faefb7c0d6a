#pragma once

// The video decoder: Ogg Theora files held in memory or read a part at a time as they play, behind plain C entry
// points. Booleans cross as 32-bit integers (non-zero is true). Main thread only.
//
// A frame is written into a buffer of GetWidth × GetHeight × 4 bytes, bottom row first as textures take it. With
// render type 0 (colour) each pixel is RGBA with alpha 255. Type 1 takes the colour from the left half of the
// stream's picture and the alpha from the grey matte in its right half; type 2 from the top and bottom halves; the
// size reported is that of one half. With useShader the R, G and B bytes hold Y, Cb and Cr for a shader to convert.
// With premultiplied, R, G and B come multiplied by the alpha, (value × alpha + 127) / 255, as a texture keeps them.

#include <cstdint>

extern "C"
{
    /// Where a stream's bytes come from when they are not held in memory. `read` writes up to `capacity` of the next
    /// bytes to `buffer` and returns how many, 0 at the end and less than 0 on a failure; `rewind` goes back to the
    /// first byte, and returns 0 when it cannot.
    struct INTERNAL_Reader
    {
        void* context;
        std::int32_t (*read)(void* context, std::uint8_t* buffer, std::int32_t capacity);
        std::int32_t (*rewind)(void* context);
    };

    /// A new, empty decoder; its handle is never -1.
    std::int32_t INTERNAL_Instantiate();
    void INTERNAL_Destroy(std::int32_t handle);
    const char* INTERNAL_GetVersionString();

    /// Reads the stream's headers. The bytes must stay at that address until the next source or Destroy. False for
    /// bytes that are not a playable Theora stream, or whose picture (or half of it) has a side of 0 or above 4096.
    std::int32_t INTERNAL_Source(std::int32_t handle, const std::uint8_t* bytes, std::int32_t length, std::int32_t loop,
                                 std::int32_t renderType);
    /// The same from a reader, which is read from the first byte again whenever the stream starts over, and is asked
    /// for the next bytes as frames are played. Its context must stay valid until the next source or Destroy.
    std::int32_t INTERNAL_SourceReader(std::int32_t handle, INTERNAL_Reader reader, std::int32_t loop,
                                       std::int32_t renderType);
    std::int32_t INTERNAL_GetWidth(std::int32_t handle);
    std::int32_t INTERNAL_GetHeight(std::int32_t handle);
    float INTERNAL_GetTotalTime(std::int32_t handle);
    std::int32_t INTERNAL_GetTotalFrames(std::int32_t handle);

    /// Writes the frame that the clock has reached, when it has not been delivered yet, into *buffer, which must
    /// hold GetWidth × GetHeight × 4 bytes. The address stays as it is.
    std::int32_t INTERNAL_CreateFrame(std::int32_t handle, std::uint8_t** buffer, std::int32_t useShader,
                                      std::int32_t premultiplied);
    /// Takes the band of `rows` rows from `firstRow`, counted from the bottom, that was just written.
    using INTERNAL_BandTaker = void (*)(void* taker, std::int32_t firstRow, std::int32_t rows);
    /// As CreateFrame, but a band of `bandRows` rows at a time, bottom row first, into `band`, which holds GetWidth ×
    /// bandRows × 4 bytes: each band is handed to `take` before the next is written over it, from the bottom band up.
    /// A frame whose picture is the one that bands were written of last writes none.
    std::int32_t INTERNAL_CreateFrameBands(std::int32_t handle, std::uint8_t* band, std::int32_t bandRows,
                                           INTERNAL_BandTaker take, void* taker, std::int32_t useShader,
                                           std::int32_t premultiplied);
    /// Moves the clock to audioTime when it is 0 or more, else on by elapsed. Returns the clock.
    float INTERNAL_Update(std::int32_t handle, float elapsed, float audioTime);
    /// Ends the stream (or starts it again, when looping) once the clock has passed its last frame.
    void INTERNAL_Verify(std::int32_t handle);

    std::int32_t INTERNAL_IsPlay(std::int32_t handle);
    std::int32_t INTERNAL_IsPaused(std::int32_t handle);
    void INTERNAL_SetPause(std::int32_t handle, std::int32_t yesNo);
    std::int32_t INTERNAL_IsLooped(std::int32_t handle);
    /// True while a source is loaded and has not played to its end.
    std::int32_t INTERNAL_IsValid(std::int32_t handle);
    void INTERNAL_Stop(std::int32_t handle);
    float INTERNAL_GetCurTime(std::int32_t handle);
    std::int32_t INTERNAL_GetCurFrame(std::int32_t handle);
}
