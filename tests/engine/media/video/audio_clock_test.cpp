#include "engine/media/video/audio_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/node.h"
#include "platform/time/clock.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::Video
{
namespace
{

class AudioClockTest : public Testing::PlatformTest
{
protected:
    /// Steps frames as the player's routine does, reading the clock every frame; gives the last reading.
    float Run(double seconds)
    {
        float clock = 0;
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame)
        {
            StepFrames();
            clock = player.Update();
        }
        return clock;
    }

    static std::shared_ptr<AudioClip> Silence(double seconds)
    {
        constexpr int Frequency = 22050;
        return AudioClip::FromSamples("track", std::vector<int16_t>(static_cast<std::size_t>(seconds * Frequency)), 1,
                                      Frequency);
    }

    AudioSource& source = Node::Create("speaker").AddComponent<AudioSource>();
    AudioPlayer player{&source};
};

TEST_F(AudioClockTest, FollowsTheTrackThenRealTimeWithoutPausesUntilTheVideoEnds)
{
    ASSERT_TRUE(player.Play(Silence(1), 2, false));
    EXPECT_NEAR(Run(0.5), 0.5F, 0.05F);
    EXPECT_TRUE(player.IsPlaying());

    // The track runs out: no -1 and no jump back, the clock goes on from where the track was.
    float previous = player.Current();
    for (int frame = 0; frame < 60; ++frame)
    {
        StepFrames();
        const float clock = player.Update();
        EXPECT_GE(clock, previous) << "frame " << frame;
        EXPECT_LT(clock, previous + 0.1F) << "frame " << frame;
        previous = clock;
    }
    EXPECT_NEAR(previous, 1.5F, 0.05F);

    player.SetPause(true);
    EXPECT_NEAR(Run(2), 1.5F, 0.05F) << "a pause holds the clock";
    player.SetPause(false);
    EXPECT_NEAR(Run(0.25), 1.75F, 0.05F);
    EXPECT_EQ(Run(0.5), -1) << "past the video's length";
    EXPECT_EQ(Run(0.5), -1);
}

TEST_F(AudioClockTest, WithoutATrackItRunsOnRealTimeAndAStallEndsIt)
{
    EXPECT_FALSE(player.Play(nullptr, 1, false));
    EXPECT_FALSE(source.Enabled());
    EXPECT_NEAR(Run(0.5), 0.5F, 0.05F);
    EXPECT_NEAR(player.Progress(), 0.5F, 0.05F);

    // A stall longer than the video must not give a small time that sends the picture back to its start.
    Clock::Advance(5);
    EXPECT_EQ(player.Update(), -1);
    EXPECT_EQ(Run(0.1), -1);
}

TEST_F(AudioClockTest, ATrackThatEndsBeforeItsFirstReadingStillLetsTheVideoRunToItsEnd)
{
    // An empty track, and one shorter than a frame: both have stopped, at position 0, before the clock is read.
    for (const double seconds : {0.0, 0.005})
    {
        ASSERT_TRUE(player.Play(Silence(seconds), 1, false)) << seconds;
        EXPECT_NEAR(Run(0.5), 0.5F, 0.05F) << seconds;
        EXPECT_EQ(Run(1), -1) << seconds;
    }
}

TEST_F(AudioClockTest, StopEndsTheClockAndTheTrack)
{
    ASSERT_TRUE(player.Play(Silence(1), 1, true));
    EXPECT_TRUE(player.IsLooped());
    EXPECT_TRUE(player.IsValid());
    Run(0.2);
    player.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(player.Current(), -1);
    EXPECT_EQ(player.Progress(), 0);
}

} // namespace
} // namespace OrvelEngine::Video
