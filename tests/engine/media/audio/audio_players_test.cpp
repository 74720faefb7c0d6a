/*
 * Plays short test clips through the sound, music and ambient players and checks volumes, finish
 * callbacks, borrowed sources and loaded clips. Time moves only when a test steps frames, so fades
 * and delays come out the same on each run. Tests that open the loopback device also measure the
 * rendered output, telling the players apart by a low and a high tone. The fixture builds the
 * audio object but runs no frame; the derived one runs one, because plays requested before the
 * start are held back.
 */
#include "engine/app/types.h"
#include "engine/core/app_global.h"
#include "engine/media/audio/ambient_player.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/audio_handler.h"
#include "engine/media/audio/music_player.h"
#include "engine/media/audio/sound_player.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/lua/lua_state.h"
#include "platform/objects/frame.h"
#include "platform/objects/template.h"
#include "tests/support/resource_test.h"
#include "tests/support/sound_meter.h"

#include <gmock/gmock.h>

namespace OrvelEngine::Audio
{
namespace
{

using testing::ElementsAre;

constexpr float FrameSeconds = 0.05F;
constexpr double LowHertz = 400;
constexpr double HighHertz = 1200;
constexpr const char* Click = "sounds:click";

/// The game's own audio object and mixer, over a pack of plain tones. The object has not started yet.
class AudioPlayersTest : public Testing::ResourceTest
{
protected:
    AudioPlayersTest() : ResourceTest("test-content/audio")
    {
        RegisterEngineTypes();
        // This pack stays loaded for the whole test, which is why "sounds" remains in the loaded
        // keys after the players have let go of everything else.
        Resources().LoadResource("sounds", "test");
        MakeAudioObject();
    }

    ~AudioPlayersTest() override
    {
        // The players, groups and device are reached through static calls, so whatever a test
        // leaves in them would carry over into the next one.
        Frame::Reset();
        AudioGroupManager::Instance()->Destroy();
        AudioDevice::Close();
    }

    static Node& MakeAudioObject() { return ResourceSystem::BuiltinAssets::LoadTemplate("Audio")->Instantiate(); }
    static ResourceSystem::IResManager<ResourceSystem::IAudioResource>& Resources()
    {
        return *ResourceSystem::ResManagerProvider::Get<ResourceSystem::IAudioResource>();
    }
    static SoundPlayer& Sounds() { return *SoundPlayer::Instance(); }
    static MusicPlayer& Music() { return *MusicPlayer::Instance(); }
    static AmbientPlayer& Ambients() { return *AmbientPlayer::Instance(); }
    // Sources currently held by tracks: those the pool has made minus those lying free. A count
    // that stays above zero after everything ended means a source was not given back.
    static int LentSources()
    {
        return AudioHandler::Instance()->SourceCount() - AudioHandler::Instance()->FreeSourceCount();
    }

    static void Pass(float seconds)
    {
        // Rounds to whole frames, so 0.35 seconds is seven steps; a plain conversion could lose
        // one to floating-point error.
        for (long frame = std::lround(seconds / FrameSeconds); frame > 0; --frame)
        {
            Frame::Step(FrameSeconds);
        }
    }

    /// The level of a tone in each frame of a stretch of loopback output, for the low and the high tone.
    static std::vector<std::pair<double, double>> Capture(float seconds)
    {
        std::vector<std::pair<double, double>> levels;
        for (long frame = std::lround(seconds / FrameSeconds); frame > 0; --frame)
        {
            // The sound of a frame is rendered before the frame is stepped, so entry 0 holds the
            // state left by the calls just before the capture.
            const std::vector<float> mix = AudioDevice::Render(FrameSeconds);
            levels.emplace_back(Testing::ToneLevel(mix, LowHertz), Testing::ToneLevel(mix, HighHertz));
            Frame::Step(FrameSeconds);
        }
        return levels;
    }

    // Makes a finish callback that notes its flag: false when a clip ran out, true when it was
    // stopped by key or replaced. The number of entries also shows whether a callback ran twice or
    // not at all.
    FinishCallback Record()
    {
        return [this](bool forced) { endings.push_back(forced); };
    }

    std::vector<bool> endings;
};

class StartedAudioTest : public AudioPlayersTest
{
protected:
    StartedAudioTest() { Pass(FrameSeconds); }
};

TEST_F(StartedAudioTest, ACrossFadeIsHeardAsTwoLinearRamps)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    // The tones die away by themselves, so each is measured against its own plain playback.
    Music().Play("low");
    const auto plainLow = Capture(2);
    Music().Play("high");
    const auto plainHigh = Capture(1.5F);

    Music().Play("low", 1, false, false, false, Record());
    // Ten frames of "low" pass before the fade, so the fading tone has to be compared with its
    // plain playback ten frames later, at lead + frame.
    const size_t lead = Capture(0.5F).size();
    Music().Play("high", 1, false, true);
    const auto fade = Capture(1.5F);
    for (size_t frame = 1; frame < fade.size(); ++frame)
    {
        // A new track takes its first step at once, so the fade-in is a frame ahead.
        const double seconds = static_cast<double>(frame) * FrameSeconds;
        // At frame 10, half a second in, the old tone is expected at 0.5 of its plain level and
        // the new one at 0.55. From one second on, they are at 0 and 1.
        EXPECT_NEAR(fade[frame].first / plainLow[lead + frame].first, std::max(0.0, 1 - seconds), 0.02) << frame;
        EXPECT_NEAR(fade[frame].second / plainHigh[frame].second, std::min(1.0, seconds + FrameSeconds), 0.02) << frame;
    }
    EXPECT_THAT(endings, ElementsAre(true));
    // The faded-out clip has been unloaded, while the one still playing is kept.
    EXPECT_THAT(Resources().GetLoadedKeys(), testing::UnorderedElementsAre("sounds", "music:high"));
}

TEST_F(StartedAudioTest, AGroupVolumeOfAHalfHalvesOnlyItsOwnSignal)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    const auto measure = [] {
        Music().Play("low", 1, false, false, true);
        // The key takes a clip from the music pack, but the ambient player plays it, so it must
        // follow the ambient group's volume. Both tones start anew for each measurement because
        // their level falls as they play.
        Ambients().Play("music:high", 1, false, false, true);
        return Capture(0.25F).back();
    };
    const auto full = measure();
    const std::shared_ptr<IOrvelAudioGroup> group = AudioGroupManager::Instance()->Music();
    group->SetVolume(0.5F);
    const auto halved = measure();
    EXPECT_NEAR(halved.first / full.first, 0.5, 0.01);
    EXPECT_NEAR(halved.second / full.second, 1, 0.01);

    group->SetVolume(0);
    // A volume of zero is raised to a tiny positive floor, which is still as good as silent in the
    // output.
    EXPECT_FLOAT_EQ(group->Volume(), 0.00001F);
    EXPECT_LT(measure().first / full.first, 0.005);
}

TEST_F(StartedAudioTest, ThePoolStaysFlatOverTenThousandSounds)
{
    constexpr int Overlapping = 10;
    for (int round = 0; round < 1000; ++round)
    {
        for (int sound = 0; sound < Overlapping; ++sound)
        {
            Sounds().Play(Click, 1, false, false, false, Record());
        }
        for (int frame = 0; frame < 3; ++frame)
        {
            // Three steps make 0.99 seconds, long enough for the ten clicks to end and return
            // their sources before the next round. The pool therefore never needs more than ten,
            // however many rounds are played.
            Frame::Step(0.33F);
        }
    }
    EXPECT_EQ(std::ranges::count(endings, false), 10'000);
    EXPECT_EQ(AudioHandler::Instance()->SourceCount(), Overlapping);
    EXPECT_EQ(LentSources(), 0);
}

TEST_F(StartedAudioTest, ATrackFadesThroughMutePauseAndStop)
{
    const std::shared_ptr<ITrack> track = Sounds().GetTrack(Click);
    ASSERT_TRUE(track->Play(0.8F, true, true, false, Record()));
    // Seven frames bring the fade-in halfway, to 0.4 of the requested 0.8.
    Pass(0.35F);
    EXPECT_NEAR(track->Volume(), 0.4F, 1e-4F);
    Pass(1);
    EXPECT_FLOAT_EQ(track->Volume(), 0.8F);

    // The second value is a factor on the track's volume, not a new volume: 0.8 * 0.25 = 0.2.
    EXPECT_TRUE(track->SetMute(true, 0.25F));
    Pass(1);
    EXPECT_FLOAT_EQ(track->Volume(), 0.2F);
    track->SetPause(true, true);
    Pass(1);
    EXPECT_TRUE(track->IsPaused());
    EXPECT_EQ(track->Volume(), 0);
    // Resuming without a fade goes straight back to 0.2, not 0.8: the pause must not undo the
    // mute.
    track->SetPause(false);
    EXPECT_FLOAT_EQ(track->Volume(), 0.2F);
    EXPECT_TRUE(track->RestoreMuted(true));
    Pass(1);
    EXPECT_FLOAT_EQ(track->Volume(), 0.8F);

    // Restoring in the middle of a muting fade must not leave the track muted.
    track->SetMute(true, 0.25F);
    Pass(0.2F);
    track->RestoreMuted(false);
    Pass(1);
    EXPECT_FLOAT_EQ(track->Volume(), 0.8F);

    // With no fade time, a fading stop has nothing to wait for. A stopped track refuses further
    // changes, and its callback comes within two frames, marked as forced.
    Sounds().SetFadeEffectTime(0);
    track->Stop(true);
    EXPECT_FALSE(track->SetMute(false, 0.5F));
    Pass(2 * FrameSeconds);
    EXPECT_THAT(endings, ElementsAre(true));
}

TEST_F(StartedAudioTest, PausingAllAudioHoldsTheMusicAndTheAmbienceAndStopsTheSounds)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    Music().Play("low", 1, true);
    Ambients().Play("music:high", 1, true);
    const std::shared_ptr<ITrack> sound = Sounds().GetTrack(Click);
    sound->Play(1, true);
    const auto playing = Capture(0.25F).back();

    AppGlobal::PauseAllAudio(true);
    const auto paused = Capture(0.25F).back();
    EXPECT_LT(paused.first / playing.first, 0.005);
    EXPECT_LT(paused.second / playing.second, 0.005);
    // A sound is stopped for good, unlike the music and the ambience, which only wait to be
    // resumed.
    EXPECT_FALSE(sound->IsPlaying());

    AppGlobal::PauseAllAudio(false);
    const auto resumed = Capture(0.25F).back();
    // The bound is loose because the tones change in level as they play; it only proves that they
    // are heard again.
    EXPECT_GT(resumed.first / playing.first, 0.1);
    EXPECT_GT(resumed.second / playing.second, 0.1);
}

TEST_F(StartedAudioTest, ASpentTrackCannotTouchTheSourcesNextBorrower)
{
    const std::shared_ptr<ITrack> spent = Sounds().GetTrack(Click);
    spent->Dispose();
    // Takes over the source that the disposed track gave back, as the source count of 1 below
    // shows. Calls through the old handle must therefore do nothing, or they would silence this
    // track or free its source.
    const std::shared_ptr<ITrack> next = Sounds().GetTrack(Click);
    next->Play(1, true);
    EXPECT_FALSE(spent->Play());
    spent->SetVolume(0);
    spent->Dispose();
    EXPECT_EQ(AudioHandler::Instance()->SourceCount(), 1);
    EXPECT_FALSE(next->IsPaused());
    EXPECT_EQ(next->Volume(), 1);

    // One that is merely dropped gives its source back at the end of the frame.
    Sounds().GetTrack(Click);
    EXPECT_EQ(LentSources(), 2);
    Pass(FrameSeconds);
    EXPECT_EQ(LentSources(), 1);
}

TEST_F(StartedAudioTest, AFinishCallbackMayPlayTheSameTrackAgain)
{
    Ambients().Play("wind", 1, false, false, false,
                    [this](bool) { Ambients().Play("wind", 1, false, false, false, Record()); });
    Pass(3);
    EXPECT_TRUE(Ambients().IsPlaying("wind"));
    Pass(2);
    EXPECT_THAT(endings, ElementsAre(false));
    EXPECT_FALSE(Ambients().IsPlaying("wind"));
    EXPECT_EQ(LentSources(), 0);
}

TEST_F(StartedAudioTest, TheSameMusicIsSkippedOnlyWhileItIsNotStopped)
{
    Music().Play("low", 1, true, false, false, Record());
    Music().Pause(true);
    // The same clip as "low": the default pack and the letter case make no difference. Had the
    // call not been skipped, the music would no longer be looped and the first callback would have
    // run.
    Music().Play("music:LOW");
    Music().Pause(false);
    Pass(1);
    EXPECT_TRUE(Music().IsLooped());
    EXPECT_TRUE(endings.empty());

    const std::function<void()> stops[] = {[] { Music().Stop(); }, [] { Music().Stop(true); },
                                           [] { Music().StopAll(); }};
    for (const auto& stop : stops)
    {
        stop();
        // Comes right after the stop, even while a fade-out may still be running, and has to start
        // the music again. Two seconds later only the new play may hold a source.
        Music().Play("low", 1, true);
        Pass(2);
        EXPECT_TRUE(Music().IsPlaying());
        EXPECT_EQ(LentSources(), 1);
    }
}

TEST_F(StartedAudioTest, AMissingClipChangesNothing)
{
    Testing::AllowError("nothing");
    Music().Play("low", 1, true);
    Music().Play("nothing");
    Ambients().Play("nothing");
    Sounds().Play("sounds:nothing");
    EXPECT_EQ(Sounds().GetTrack(""), nullptr);
    Pass(1);
    EXPECT_TRUE(Music().IsLooped());
    EXPECT_EQ(LentSources(), 1);
    // Two sources exist but only the music's is lent, so the failed plays left none behind.
    EXPECT_EQ(AudioHandler::Instance()->SourceCount(), 2);
}

TEST_F(StartedAudioTest, DelayedMusicReplacesAnEarlierWaitingPlayAndThenTheMusicBeingHeard)
{
    Music().Play("low", 1, false, false, false, Record());
    // Replaced by the next call while still waiting, so it never plays and its callback never
    // runs. At 1.9 seconds "low" is untouched; once the 2 second delay is over, "high" takes its
    // place and ends it as forced.
    Music().PlayDelayed("ambients:wind", 1, 1, false, false, false, Record());
    Music().PlayDelayed("high", 2, 1, true);
    Pass(1.9F);
    EXPECT_TRUE(endings.empty());
    Pass(0.3F);
    EXPECT_THAT(endings, ElementsAre(true));
    EXPECT_TRUE(Music().IsLooped());
    EXPECT_EQ(LentSources(), 1);
}

TEST_F(StartedAudioTest, StoppingCancelsWaitingPlaysAndReturnsTheirSources)
{
    const std::function<void()> stops[] = {
        [] { Sounds().Stop(Click), Ambients().Stop("wind"), Music().Stop(); },
        [] { Sounds().StopAll(), Ambients().StopAll(), Music().StopAll(); },
    };
    for (const auto& stop : stops)
    {
        // One ambient track is both playing and waiting; the other two have never played.
        Ambients().Play("wind", 1, true, false, false, Record());
        Ambients().PlayDelayed("wind", 1, 1, true);
        Sounds().PlayDelayed(Click, 1, 1, true);
        Music().PlayDelayed("low", 1, 1, true);
        stop();
        // The waiting plays give their sources back at once; the one still lent is free after the
        // frames below.
        EXPECT_EQ(LentSources(), 1);
        Pass(2);
        EXPECT_EQ(LentSources(), 0);
        EXPECT_THAT(Resources().GetLoadedKeys(), ElementsAre("sounds"));
    }
    // One entry for each round, from the ambient track that was playing: stopping by key reports
    // true, stopping all reports false.
    EXPECT_THAT(endings, ElementsAre(true, false));
}

TEST_F(StartedAudioTest, NothingCountsAsFinishedWhileTheApplicationIsPaused)
{
    Sounds().Play(Click, 1, true, false, false, Record());
    Lifecycle::SetPaused(true);
    // The looped click can't end by itself, so the single ending comes from this call, and is held
    // back until the application resumes.
    Sounds().StopAll();
    Pass(1);
    EXPECT_TRUE(endings.empty());
    Lifecycle::SetPaused(false);
    Pass(2 * FrameSeconds);
    EXPECT_THAT(endings, ElementsAre(false));
}

TEST_F(StartedAudioTest, ScriptsReachThePlayersTracksAndGroups)
{
    LuaState lua;
    lua.Run(R"(
        local music = import("OrvelEngine.Audio.MusicPlayer").Instance
        music:Play("low", 0.5, true)
        assert(music:IsPlaying() and music:IsLooped())
        import("OrvelEngine.Audio.AmbientPlayer").Instance:PlayDelayed("wind")
        import("OrvelEngine.Audio.AudioGroupManager").Instance.Sounds.Volume = 0.1

        local track = import("OrvelEngine.Audio.SoundPlayer").Instance:GetTrack("sounds:click")
        assert(track:Play(0.25, false, false, false, function(forced) stopped = forced end) and track.Volume == 0.25)
    )",
            "test");
    Pass(1.1F);
    // The callback sets a global that survives between the two runs of this state. Comparing with
    // false matters, since it would be nil if the callback had never run.
    lua.Run("assert(stopped == false)", "test");
    EXPECT_TRUE(Ambients().IsPlaying("wind"));
    EXPECT_NEAR(Sounds().AudioMixerGroup()->Gain(), 0.1F, 1e-6F);
}

TEST_F(AudioPlayersTest, PlaysBeforeTheStartAreHeardOnceAfterIt)
{
    Sounds().Play(Click, 1, false, false, false, Record());
    // Repeated requests before the start collapse into one per player: five calls in all give
    // three endings.
    for (int twice = 0; twice < 2; ++twice)
    {
        Ambients().Play("wind", 1, false, false, false, Record());
        Music().Play("ambients:wind", 1, false, false, false, Record());
    }
    Pass(FrameSeconds);
    // The first frame only starts the object; the held-back plays begin on the second.
    EXPECT_FALSE(Music().IsPlaying());
    Pass(FrameSeconds);
    EXPECT_TRUE(Music().IsPlaying());
    Pass(3);
    EXPECT_THAT(endings, ElementsAre(false, false, false));
    EXPECT_EQ(LentSources(), 0);
}

TEST_F(StartedAudioTest, ASecondAudioObjectRemovesItselfAndTheFirstUnloadsItsClipsWhenItGoes)
{
    Music().Play("low", 1, true);
    const Ref<Node> second = &MakeAudioObject();
    Pass(FrameSeconds);
    // The reference empties when its node is destroyed, which shows that the newcomer removed
    // itself and left the first object playing.
    EXPECT_FALSE(second);
    EXPECT_TRUE(Music().IsPlaying());

    Music().GetNode().Destroy();
    Pass(FrameSeconds);
    EXPECT_EQ(MusicPlayer::Instance(), nullptr);
    EXPECT_THAT(Resources().GetLoadedKeys(), ElementsAre("sounds"));
}

} // namespace
} // namespace OrvelEngine::Audio
