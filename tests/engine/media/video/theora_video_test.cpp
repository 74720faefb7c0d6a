#include "engine/media/video/theora_video.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/graphics/texture.h"
#include "tests/engine/resources/test_package.h"
#include "tests/support/heap_count.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_videos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace OrvelEngine::Plugins::Theora
{
namespace
{

using Colour = std::array<std::uint8_t, 3>;
using Testing::MakeVideo;

constexpr Colour Red = {255, 0, 0};
constexpr Colour Blue = {0, 0, 255};
constexpr Colour White = {255, 255, 255};
constexpr Colour Black = {0, 0, 0};

/// RGBA of a pixel of the frame buffer, counted from the top left as the picture was painted.
std::array<int, 4> PixelAt(const TheoraVideo& video, int x, int y)
{
    const std::size_t row = static_cast<std::size_t>(video.FrameHeight() - 1 - y);
    const std::uint8_t* pixel = &video.RawTexture()[(row * video.FrameWidth() + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void ExpectNear(std::array<int, 4> actual, std::array<int, 4> expected)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 24) << "channel " << i;
    }
}

/// Frame n is grey n × 20, so that a test can tell which frame is shown.
std::vector<std::uint8_t> CountingVideo(int frames, int framesPerSecond = 10)
{
    return MakeVideo(16, 16, framesPerSecond, frames, [](int frame, int, int) {
        const auto grey = static_cast<std::uint8_t>(frame * 20);
        return Colour{grey, grey, grey};
    });
}

int ShownFrame(const TheoraVideo& video)
{
    return (PixelAt(video, 8, 8)[0] + 10) / 20;
}

struct LayoutCase
{
    const char* name;
    RenderType type;
    bool shader;
    int streamWidth;
    int streamHeight;
};

class TheoraLayouts : public testing::TestWithParam<LayoutCase>
{
};

// The colour is red above and blue below; a matte, where there is one, is white on the left and black on the right.
TEST_P(TheoraLayouts, ReportsThePictureAndLaysOutColourAndMatte)
{
    const LayoutCase& layout = GetParam();
    const int colourWidth = layout.type == RenderType::HRGB ? layout.streamWidth / 2 : layout.streamWidth;
    const int colourHeight = layout.type == RenderType::VRGB ? layout.streamHeight / 2 : layout.streamHeight;
    const auto file = MakeVideo(layout.streamWidth, layout.streamHeight, 10, 2, [&](int, int x, int y) {
        if (x < colourWidth && y < colourHeight)
        {
            return y < colourHeight / 2 ? Red : Blue;
        }
        const int matteX = layout.type == RenderType::HRGB ? x - colourWidth : x;
        return matteX < colourWidth / 2 ? White : Black;
    });

    TheoraVideo video;
    ASSERT_TRUE(video.Play(file, layout.type, layout.shader, false));
    EXPECT_EQ(video.FrameWidth(), colourWidth);
    EXPECT_EQ(video.FrameHeight(), colourHeight);
    ASSERT_TRUE(video.Texture());
    EXPECT_EQ(video.Texture()->Width(), colourWidth);
    EXPECT_EQ(video.Texture()->Height(), colourHeight);
    EXPECT_EQ(video.Texture()->Name(), "TheoraVideo");

    const bool matte = layout.type != RenderType::XRGB;
    const int left = 4;
    const int right = colourWidth - 5;
    const int top = 3;
    const int bottom = colourHeight - 4;
    // Y, Cb and Cr of red and blue in the studio range.
    const std::array<int, 4> red = layout.shader ? std::array{81, 90, 240, 255} : std::array{255, 0, 0, 255};
    const std::array<int, 4> blue = layout.shader ? std::array{41, 240, 110, 255} : std::array{0, 0, 255, 255};
    ExpectNear(PixelAt(video, left, top), red);
    ExpectNear(PixelAt(video, left, bottom), blue);
    // The frame is written into the texture's memory, its colours multiplied by the matte's alpha.
    constexpr std::array clear{0, 0, 0, 0};
    ExpectNear(PixelAt(video, right, top), matte ? clear : red);
    ExpectNear(PixelAt(video, right, bottom), matte ? clear : blue);

    video.Dispose();
    EXPECT_FALSE(video.Texture());
    EXPECT_TRUE(video.RawTexture().empty()) << "the frame is still held";
}

INSTANTIATE_TEST_SUITE_P(EachLayout, TheoraLayouts,
                         testing::Values(LayoutCase{"Colour", RenderType::XRGB, false, 48, 24},
                                         LayoutCase{"ColourForTheShader", RenderType::XRGB, true, 48, 24},
                                         LayoutCase{"MatteBeside", RenderType::HRGB, false, 96, 24},
                                         LayoutCase{"MatteBesideForTheShader", RenderType::HRGB, true, 96, 24},
                                         LayoutCase{"MatteBelow", RenderType::VRGB, false, 48, 48},
                                         LayoutCase{"MatteBelowForTheShader", RenderType::VRGB, true, 48, 48}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(TheoraVideo, FollowsTheClockAndEndsAfterTheLastFrame)
{
    const auto file = CountingVideo(10);
    TheoraVideo video;
    ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, false));
    EXPECT_FLOAT_EQ(video.Length(), 1.0F);
    EXPECT_EQ(video.FramesCount(), 10);
    EXPECT_EQ(ShownFrame(video), 0);
    const Platform::Revision first = video.Texture()->CurrentRevision();

    EXPECT_FALSE(video.Update(0.05F, -1)) << "still frame 0";
    EXPECT_EQ(video.Texture()->CurrentRevision(), first) << "nothing new, nothing uploaded";
    EXPECT_TRUE(video.Update(0.06F, -1));
    EXPECT_EQ(ShownFrame(video), 1);
    EXPECT_NE(video.Texture()->CurrentRevision(), first);

    // The sound track's clock wins over the frame time, and frames in between are skipped.
    EXPECT_TRUE(video.Update(0.02F, 0.55F));
    EXPECT_EQ(ShownFrame(video), 5);
    EXPECT_EQ(video.Frame(), 5);
    EXPECT_FLOAT_EQ(video.Current(), 0.55F);
    EXPECT_FLOAT_EQ(video.Progress(), 0.55F);

    EXPECT_TRUE(video.Update(0, 0.95F));
    EXPECT_EQ(ShownFrame(video), 9);
    EXPECT_TRUE(video.IsValid());
    EXPECT_FALSE(video.Update(0.1F, -1));
    EXPECT_FALSE(video.IsValid());
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.Update(0.1F, -1));
    EXPECT_FLOAT_EQ(video.Progress(), 1.0F);
}

TEST(TheoraVideo, PauseAndStopHoldTheClock)
{
    const auto file = CountingVideo(10);
    TheoraVideo video;
    ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, false));
    video.SetPause(true);
    EXPECT_TRUE(video.Pause());
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.Update(0.5F, 0.5F));
    EXPECT_FLOAT_EQ(video.Current(), 0);

    video.SetPause(false);
    EXPECT_TRUE(video.Update(0.3F, -1));
    EXPECT_EQ(ShownFrame(video), 3);
    video.Stop();
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.Update(0.3F, -1));
    EXPECT_TRUE(video.IsValid()) << "stopped, not ended";
}

TEST(TheoraVideo, TheSameBytesStartOverWithTheFirstSettings)
{
    const auto file = CountingVideo(4);
    TheoraVideo video;
    ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, false));
    // Held, so that no later texture can take its address.
    const std::shared_ptr<Platform::Texture> texture = video.Texture();
    video.Update(1, -1);
    video.Update(1, -1);
    ASSERT_FALSE(video.IsValid());

    ASSERT_TRUE(video.Play(file, RenderType::VRGB, true, true));
    EXPECT_EQ(video.GetRenderType(), RenderType::XRGB);
    EXPECT_FALSE(video.ShaderConvert());
    EXPECT_FALSE(video.IsLoop());
    EXPECT_FALSE(video.IsLooped());
    EXPECT_EQ(video.Texture(), texture) << "the cache keeps the texture";
    EXPECT_TRUE(video.IsValid());
    EXPECT_EQ(ShownFrame(video), 0);

    // A copy of the bytes is another file.
    const auto copy = file;
    ASSERT_TRUE(video.Play(copy, RenderType::XRGB, false, true));
    EXPECT_TRUE(video.IsLooped());
    EXPECT_NE(video.Texture(), texture);
}

// Noise keeps every frame's packet large, so that packets span pages that the reader and the stream must hold: the
// memory for them is taken before the first frame, the first time and again when the same bytes start over.
TEST(TheoraVideo, TakesNothingFromTheHeapWhileFramesArePlayed)
{
    constexpr int Frames = 6;
    const auto file = MakeVideo(320, 160, 30, Frames, [](int frame, int x, int y) {
        const auto value = static_cast<std::uint8_t>(
            (static_cast<std::uint32_t>(x * 7919 + y * 104729 + frame * 31337) * 2654435761U) >> 24);
        return Colour{value, static_cast<std::uint8_t>(value * 3), static_cast<std::uint8_t>(value * 5)};
    });
    ASSERT_GT(file.size(), 200000U) << "the packets must not fit the stream's first memory";
    ASSERT_GE(Testing::HeapAllocations(), 0);
    for (const RenderType layout : {RenderType::XRGB, RenderType::HRGB})
    {
        TheoraVideo video;
        for (int play = 0; play < 2; ++play)
        {
            ASSERT_TRUE(video.Play(file, layout, false, false));
            const std::int64_t before = Testing::HeapAllocations();
            int uploads = 0;
            for (int step = 0; step < 60 && video.IsValid(); ++step)
            {
                uploads += video.Update(1.0F / 60, -1) ? 1 : 0;
            }
            EXPECT_EQ(Testing::HeapAllocations() - before, 0) << "play " << play;
            EXPECT_EQ(uploads, Frames - 1) << "play " << play;
            EXPECT_FALSE(video.IsValid());
        }
    }
}

/// A video as the game has it: an entry of an archive, read a part at a time as it plays.
std::shared_ptr<const ResourceSystem::StreamedEntry> InArchive(const std::vector<std::uint8_t>& file, int level = 0)
{
    const auto pack = ResourceSystem::ZipPack::OpenFromMemory(
        "videos", Testing::BytesOf(Testing::Zip({{"clip.ogv.bytes", std::string(file.begin(), file.end())}}, level)));
    return pack ? pack->TryGetEntryStream("clip.ogv.bytes") : nullptr;
}

// The frames are those of the same bytes in memory, whether the archive stores the file or packs it, and the stream
// takes no memory from the heap while they play; it starts over from the first byte, also to loop.
TEST(TheoraVideo, PlaysAFileReadAsItPlays)
{
    const auto bytes = CountingVideo(10);
    for (const int level : {0, 9})
    {
        const auto file = InArchive(bytes, level);
        ASSERT_TRUE(file);
        TheoraVideo video;
        ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, false));
        EXPECT_EQ(video.File(), file);
        EXPECT_FLOAT_EQ(video.Length(), 1.0F);
        TheoraVideo inMemory;
        ASSERT_TRUE(inMemory.Play(bytes, RenderType::XRGB, false, false));
        const std::int64_t before = Testing::HeapAllocations();
        for (int step = 0; step < 9; ++step)
        {
            EXPECT_TRUE(video.Update(0.1F, -1));
            inMemory.Update(0.1F, -1);
            EXPECT_TRUE(std::ranges::equal(video.RawTexture(), inMemory.RawTexture())) << "frame " << step + 1;
        }
        EXPECT_EQ(Testing::HeapAllocations() - before, 0) << "level " << level;
        EXPECT_EQ(ShownFrame(video), 9);
        video.Update(0.2F, -1);
        EXPECT_FALSE(video.IsValid());

        const std::shared_ptr<Platform::Texture> texture = video.Texture();
        ASSERT_TRUE(video.Play(file, RenderType::HRGB, false, true));
        EXPECT_EQ(video.Texture(), texture) << "the same file starts over in place";
        EXPECT_EQ(video.GetRenderType(), RenderType::XRGB) << "with the first settings";
        EXPECT_EQ(ShownFrame(video), 0);
    }
    TheoraVideo looping;
    ASSERT_TRUE(looping.Play(InArchive(CountingVideo(4)), RenderType::XRGB, false, true));
    for (int step = 0; step < 10; ++step)
    {
        looping.Update(0.1F, -1);
    }
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_LE(ShownFrame(looping), 3);

    // A file cut short plays what it holds, or is refused, and one that is not a video is refused.
    TheoraVideo cut;
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    if (cut.Play(InArchive(head), RenderType::XRGB, false, false))
    {
        EXPECT_LT(cut.FramesCount(), 10);
    }
    EXPECT_FALSE(cut.Play(InArchive(std::vector<std::uint8_t>(3000, 0x4f)), RenderType::XRGB, false, false));
    EXPECT_FALSE(cut.Texture());
}

TEST(TheoraVideo, ALoopingSourceStartsAgainAtItsEnd)
{
    const auto file = CountingVideo(4);
    TheoraVideo video;
    ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, true));
    video.Update(0.35F, -1);
    EXPECT_EQ(ShownFrame(video), 3);
    video.Update(0.1F, -1);
    video.Update(0.1F, -1);
    EXPECT_TRUE(video.IsValid());
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_LT(video.Current(), 0.4F);
    EXPECT_LE(ShownFrame(video), 1);
}

TEST(TheoraVideo, RefusesWhatItCannotPlayAndKeepsWhatPlays)
{
    const auto file = CountingVideo(4);
    TheoraVideo video;
    EXPECT_FALSE(video.Play(std::span<const std::uint8_t>(), RenderType::XRGB, false, false));
    ASSERT_TRUE(video.Play(file, RenderType::XRGB, false, false));
    EXPECT_FALSE(video.Play(std::span<const std::uint8_t>(), RenderType::XRGB, false, false));
    EXPECT_TRUE(video.Texture()) << "an empty array changes nothing";
    EXPECT_TRUE(video.IsPlaying());

    const std::vector<std::uint8_t> noise(3000, 0x4f);
    EXPECT_FALSE(video.Play(noise, RenderType::XRGB, false, false));
    EXPECT_FALSE(video.Texture());

    // The headers alone hold no first frame.
    const auto empty = MakeVideo(16, 16, 10, 0, [](int, int, int) { return Black; });
    EXPECT_FALSE(video.Play(empty, RenderType::XRGB, false, false));
    EXPECT_FALSE(video.Texture());
    EXPECT_FALSE(video.IsPlaying());

    // Every cut of a file is refused or plays what it holds, and nothing is read beyond it.
    for (std::size_t cut = 1; cut < file.size(); cut += 37)
    {
        const std::vector<std::uint8_t> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        if (video.Play(part, RenderType::XRGB, false, false))
        {
            video.Update(1, -1);
            video.Update(1, -1);
        }
    }
    EXPECT_TRUE(video.Play(file, RenderType::XRGB, false, false)) << "a failed Play leaves the decoder usable";
}

TEST(TheoraVideo, AFileCutShortEndsWhereItsPicturesEnd)
{
    // Pictures that change in every pixel fill many pages, so that a cut keeps some of them whole.
    const auto file = MakeVideo(64, 64, 10, 60, [](int frame, int x, int y) {
        const auto level = static_cast<std::uint8_t>((frame * 37 + x * 11 + y * 5 + x * y * frame) % 256);
        return Colour{level, static_cast<std::uint8_t>(255 - level), static_cast<std::uint8_t>(level / 2)};
    });
    const std::vector<std::uint8_t> half(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    TheoraVideo video;
    ASSERT_TRUE(video.Play(half, RenderType::XRGB, false, false));
    EXPECT_GT(video.Length(), 1.0F);
    EXPECT_LT(video.Length(), 6.0F);
    for (float played = 0; played <= video.Length(); played += 0.1F)
    {
        video.Update(0.1F, -1);
    }
    EXPECT_FALSE(video.IsValid()) << "a player waits for this to report the video finished";
}

// Theora's first header: the frame's size in 16-pixel blocks at bytes 10 and 12, the picture's at 14 and 17.
TEST(TheoraVideo, RefusesPicturesOfNoSideOrOver4096)
{
    struct Craft
    {
        const char* name;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    };
    const Craft crafts[] = {
        {"4100 wide", {{10, 1}, {11, 1}, {14, 0}, {15, 0x10}, {16, 0x04}}},
        {"4100 tall", {{12, 1}, {13, 1}, {17, 0}, {18, 0x10}, {19, 0x04}}},
        {"0 wide", {{14, 0}, {15, 0}, {16, 0}}},
        {"0 tall", {{17, 0}, {18, 0}, {19, 0}}},
        {"a small picture in a huge frame", {{10, 0xff}, {11, 0xff}, {12, 0xff}, {13, 0xff}}},
    };
    const auto file = CountingVideo(2);

    // The same patch with a sane width plays, and shows the picture rather than the padded frame.
    auto narrower = file;
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{{14, 0}, {15, 0}, {16, 13}})
    {
        Testing::PatchVideoHeader(narrower, offset, value);
    }
    TheoraVideo control;
    ASSERT_TRUE(control.Play(narrower, RenderType::XRGB, false, false));
    EXPECT_EQ(control.FrameWidth(), 13);
    EXPECT_EQ(control.FrameHeight(), 16);

    for (const Craft& craft : crafts)
    {
        auto crafted = file;
        for (const auto& [offset, value] : craft.bytes)
        {
            Testing::PatchVideoHeader(crafted, offset, value);
        }
        TheoraVideo video;
        EXPECT_FALSE(video.Play(crafted, RenderType::XRGB, false, false)) << craft.name;
        EXPECT_FALSE(video.Texture()) << craft.name;
    }

    // Half of a picture one pixel wide has no side.
    const auto thin = MakeVideo(1, 16, 10, 1, [](int, int, int) { return White; });
    TheoraVideo video;
    EXPECT_TRUE(video.Play(thin, RenderType::VRGB, false, false));
    EXPECT_FALSE(video.Play(std::vector(thin), RenderType::HRGB, false, false));
}

/// Studio-range BT.601, rounded to the nearest level: what a pixel of these Y', Cb and Cr should show.
std::array<int, 4> Bt601(std::array<int, 4> ycbcr)
{
    const double luma = 1.164383 * (ycbcr[0] - 16);
    const double cb = ycbcr[1] - 128;
    const double cr = ycbcr[2] - 128;
    const auto level = [](double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); };
    return {level(luma + 1.596027 * cr), level(luma - 0.391762 * cb - 0.812968 * cr), level(luma + 2.017232 * cb), 255};
}

// Every pixel differs from its neighbours in luma and chroma. Each shows the conversion of the Y'CbCr that the shader
// would be given, and a picture that starts at an odd column takes each pixel's chroma from under it.
TEST(TheoraVideo, ConvertsEveryPixelAndCropsAtAnOddColumn)
{
    const auto file = MakeVideo(32, 16, 10, 1, [](int, int x, int y) {
        return Colour{static_cast<std::uint8_t>((x * 37 + y * 11) % 256),
                      static_cast<std::uint8_t>((x * 91 + y * 53 + 40) % 256),
                      static_cast<std::uint8_t>((x * 13 + y * 71 + 90) % 256)};
    });
    auto cropped = file;
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{{16, 29}, {20, 1}})
    {
        Testing::PatchVideoHeader(cropped, offset, value);
    }
    const auto differences = [](const TheoraVideo& video, auto expected, int tolerance) {
        int count = 0;
        for (int y = 0; y < video.FrameHeight(); ++y)
        {
            for (int x = 0; x < video.FrameWidth(); ++x)
            {
                const std::array<int, 4> actual = PixelAt(video, x, y);
                const std::array<int, 4> wanted = expected(x, y);
                for (int channel = 0; channel < 4; ++channel)
                {
                    count += std::abs(actual[channel] - wanted[channel]) > tolerance ? 1 : 0;
                }
            }
        }
        return count;
    };
    for (const bool shader : {true, false})
    {
        TheoraVideo whole;
        TheoraVideo part;
        ASSERT_TRUE(whole.Play(file, RenderType::XRGB, shader, false));
        ASSERT_TRUE(part.Play(cropped, RenderType::XRGB, shader, false));
        ASSERT_EQ(part.FrameWidth(), 29);
        EXPECT_EQ(differences(
                      part, [&](int x, int y) { return PixelAt(whole, x + 1, y); }, 0),
                  0)
            << (shader ? "Y'CbCr" : "RGBA");
    }

    TheoraVideo ycbcr;
    TheoraVideo rgba;
    ASSERT_TRUE(ycbcr.Play(file, RenderType::XRGB, true, false));
    ASSERT_TRUE(rgba.Play(file, RenderType::XRGB, false, false));
    EXPECT_EQ(differences(rgba, [&](int x, int y) { return Bt601(PixelAt(ycbcr, x, y)); }, 1), 0);
}

TEST(TheoraVideo, OneInstanceEachAndAVersion)
{
    const auto file = CountingVideo(4);
    TheoraVideo first;
    TheoraVideo second;
    ASSERT_TRUE(first.Play(file, RenderType::XRGB, false, false));
    ASSERT_TRUE(second.Play(file, RenderType::XRGB, false, false));
    first.Update(0.25F, -1);
    EXPECT_EQ(ShownFrame(first), 2);
    EXPECT_EQ(ShownFrame(second), 0);
    second.Dispose();
    second.Dispose();
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(TheoraVideo::TheoraVersion().empty());
}

} // namespace
} // namespace OrvelEngine::Plugins::Theora
