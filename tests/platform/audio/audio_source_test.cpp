/*
 * Checks playback, mixing, panning and changes of output by rendering sound and measuring it
 * instead of listening. A one-second tone is played through a source, the device renders a stretch
 * of it, and the level at a given frequency is read from the result. Time moves only as far as a
 * test renders or steps frames, except where an output is opened aside and real time must pass.
 * The device is shared by the program, so the fixture closes it after each test.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/json/json.h"
#include "platform/objects/frame.h"
#include "tests/support/sound_meter.h"

#include <chrono>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace Platform
{
namespace
{

using Testing::Channel;

// The one-second clip holds 500 whole cycles, so a loop joins its end to its start without a jump.
constexpr double ToneHertz = 500;
constexpr double Inaudible = 0.002;

/// One second long.
std::shared_ptr<AudioClip> MakeTone(int channels)
{
    constexpr int Frequency = 22050;
    std::vector<int16_t> samples;
    for (int frame = 0; frame < Frequency; ++frame)
    {
        const double value = 10000 * std::sin(2 * std::numbers::pi * ToneHertz * frame / Frequency);
        // Puts the same sample in once for each channel, so a stereo tone is equally loud on both
        // sides.
        samples.insert(samples.end(), static_cast<size_t>(channels), static_cast<int16_t>(value));
    }
    return AudioClip::FromSamples("tone", std::move(samples), channels, Frequency);
}

class AudioSourceTest : public testing::Test
{
protected:
    AudioSourceTest() { source.SetClip(MakeTone(1)); }
    ~AudioSourceTest() override
    {
        Frame::Reset();
        AudioDevice::Close();
    }

    static double Level(Channel channel = Channel::Left, double hertz = ToneHertz)
    {
        // The device smooths every change over a few milliseconds.
        AudioDevice::Render(0.05);
        // The first render is thrown away to let the smoothing settle. The second holds 50 cycles
        // of the 500 Hz tone.
        return Testing::ToneLevel(AudioDevice::Render(0.1), hertz, channel);
    }

    // Members are initialised before the constructor's body runs, so the source exists when its
    // clip is set there.
    AudioSource& source = Node::Create("speaker").AddComponent<AudioSource>();
};

class AudioPlaybackTest : public AudioSourceTest, public testing::WithParamInterface<AudioOutput>
{
protected:
    void SetUp() override { ASSERT_TRUE(AudioDevice::Open(GetParam())); }

    static void Pass(int tenths)
    {
        // The device and the frame clock advance by the same tenth, so playback time should agree
        // whichever output is open.
        for (int frame = 0; frame < tenths; ++frame)
        {
            AudioDevice::Render(0.1);
            Frame::Step(0.1F);
        }
    }
};

TEST_P(AudioPlaybackTest, AdvancesHoldsAndEnds)
{
    // Starting at 0.2, two tenths play before the pause and two after it, giving 0.6. The tenths
    // passed while the source or the application was paused do not count.
    source.SetTime(0.2F);
    source.Play();
    Pass(2);
    source.Pause();
    Pass(3);
    source.UnPause();
    Lifecycle::SetPaused(true);
    Pass(3);
    Lifecycle::SetPaused(false);
    Pass(2);
    EXPECT_NEAR(source.Time(), 0.6F, 0.01F);
    EXPECT_TRUE(source.IsPlaying());

    // 0.6 and 0.5 run past the one second of the clip, so the source stops and its time goes back
    // to 0.
    Pass(5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
}

TEST_P(AudioPlaybackTest, LoopsUntilToldNotTo)
{
    source.SetLoop(true);
    source.SetPitch(2);
    source.Play();
    // At double pitch 2.2 seconds cover 4.4 seconds of clip, which is 0.4 into the fifth round.
    // With looping off, two tenths more reach 0.8 and the next two pass the end.
    Pass(22);
    EXPECT_NEAR(source.Time(), 0.4F, 0.01F);
    source.SetLoop(false);
    Pass(2);
    EXPECT_TRUE(source.IsPlaying());
    Pass(2);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioPlaybackTest, testing::Values(AudioOutput::Silent, AudioOutput::Loopback));

TEST_F(AudioSourceTest, VolumeGroupsAndPitchShapeTheMix)
{
    // A group at -20 dB scales by 0.1. With volume 0.5 and the master at 6.0206 dB, which doubles,
    // the product is 0.5 * 0.1 * 2 = 0.1 of the full level.
    const auto mixer = *AudioMixer::FromJson(*ParseJson(R"({"groups": [
        {"name": "Master", "volumeParameter": "MasterVol"}, {"name": "Music", "parent": "Master", "decibels": -20}]})"));
    source.SetLoop(true);
    source.Play();
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    const double full = Level();
    ASSERT_GT(full, 0.1);

    source.SetVolume(0.5F);
    source.SetGroup(mixer->FindGroup("Music"));
    mixer->SetFloat("MasterVol", 6.0206F);
    EXPECT_NEAR(Level() / full, 0.1, 0.002);

    source.SetPitch(2);
    // Double pitch moves the tone to 1000 Hz, so the level has to be measured there.
    EXPECT_NEAR(Level(Channel::Left, 2 * ToneHertz) / full, 0.1, 0.005);
    source.SetEnabled(false);
    EXPECT_LT(Level(Channel::Left, 2 * ToneHertz), Inaudible);
}

TEST_F(AudioSourceTest, PansMonoAndStereoClips)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    source.SetLoop(true);
    for (const int channels : {1, 2})
    {
        source.SetClip(MakeTone(channels));
        source.Play();
        source.SetPan(0);
        EXPECT_NEAR(Level(Channel::Left), Level(Channel::Right), Inaudible);
        source.SetPan(-1);
        EXPECT_GT(Level(Channel::Left), 10 * Level(Channel::Right)) << channels;
        // A pan beyond 1 must still come out on the right.
        source.SetPan(3);
        EXPECT_GT(Level(Channel::Right), 10 * Level(Channel::Left)) << channels;
    }
}

TEST_F(AudioSourceTest, KeepsPlayingWhetherOrNotThereAreSpeakers)
{
    // Volume 0 keeps the test quiet on a machine with real speakers.
    source.SetVolume(0);
    source.SetLoop(true);
    source.Play();
    // A machine without speakers is no failure: the output must then be the silent one, and the
    // source plays on.
    const bool opened = AudioDevice::Open(AudioOutput::Speakers);
    EXPECT_EQ(AudioDevice::Output(), opened ? AudioOutput::Speakers : AudioOutput::Silent);
    Lifecycle::SetPaused(true);
    Lifecycle::SetPaused(false);
    Frame::Step(0.1F);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AnOutputOpenedAsideTakesOverWhatPlaysOnceItIsTaken)
{
    source.SetLoop(true);
    source.Play();
    AudioDevice::OpenAside(AudioOutput::Loopback);
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Silent);
    const auto given = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // TakeOpened returns true while the output is still awaited. The ten-second limit makes a
    // stuck opening fail the check below instead of hanging the run.
    while (AudioDevice::TakeOpened() && std::chrono::steady_clock::now() < given)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(AudioDevice::Output(), AudioOutput::Loopback);
    EXPECT_GT(Level(), 0.1);
    EXPECT_FALSE(AudioDevice::TakeOpened());

    // Closed, or opened again, before it is taken: the output opened aside is dropped.
    AudioDevice::OpenAside(AudioOutput::Loopback);
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Silent) << "the old output is closed first";
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::TakeOpened());
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Silent);
    AudioDevice::OpenAside(AudioOutput::Loopback);
    // Opening directly discards the output still waiting, so there is nothing left to take, and
    // the source sounds through the new one.
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    EXPECT_FALSE(AudioDevice::TakeOpened());
    EXPECT_GT(Level(), 0.1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioClip, RefusesWhatIsNotOggVorbis)
{
    EXPECT_FALSE(AudioClip::FromOgg("empty", {}));
    // The second begins like an Ogg page but ends inside the page's header.
    EXPECT_FALSE(AudioClip::FromOgg("cut", {'O', 'g', 'g', 'S', 0, 2, 0, 0}));
}

} // namespace
} // namespace Platform
