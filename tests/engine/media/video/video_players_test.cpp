/*
 * Plays short Theora clips on a stepped clock and checks picture time, sound, completion reports
 * and mesh layout against worked-out values. The fixture loads the clip group once per test, and
 * its helpers build a player on a switched-off node, switch it on and then step time until the
 * completion counter moves. Tests read the picture in two ways, through the player's own time and
 * through the grey of a decoded pixel, so that a clock running without its picture shows up. Later
 * tests hand a first frame from PreparedVideo to a player, or attach subtitles, a UI renderer or a
 * scene item to one. Time advances only through the stepping helpers, so each expected value is a
 * sum of waits with a tolerance in video frames.
 */
#include "engine/app/types.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/video/audio_player.h"
#include "engine/media/video/canvas_video_renderer.h"
#include "engine/media/video/prepared_video.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/theora_video.h"
#include "engine/media/video/theora_video_player.h"
#include "engine/media/video/theora_video_player_ui.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/items/scene_item_video.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/support/log_watch.h"
#include "tests/support/resource_test.h"
#include "tests/support/sound_meter.h"

#include <cmath>

namespace OrvelEngine::Video
{
namespace
{

/// One frame of the counting videos, at 10 frames a second.
constexpr float VideoFrame = 0.1F;

/// The frame that a player of a counting video shows: frame n is grey n × 12.
int ShownFrame(const TheoraVideoPlayerAbstract& player)
{
    // Reads the first byte of one pixel, four bytes to a pixel, in the middle row at column 8.
    // Adding 6 before dividing by 12 rounds to the nearest frame, so lossy decoding may shift the
    // grey a little: 66 to 77 all give frame 6, whose exact grey is 72. The 20 frames of the
    // two-second clip reach 228, which still fits a byte.
    const Plugins::Theora::TheoraVideo& video = *player.Decoder();
    const std::size_t middle = (static_cast<std::size_t>(video.FrameHeight() / 2) * video.FrameWidth() + 8) * 4;
    return (video.RawTexture()[middle] + 6) / 12;
}

/// Players over the built videos of the test pack: "silent" (1 s, no sound) and "short_track" (2 s of picture over
/// 1 s of sound). Steps are 1/60 s of the stepped clock.
class VideoPlayersTest : public Testing::ResourceTest
{
protected:
    VideoPlayersTest() : ResourceTest("test-content/video")
    {
        RegisterEngineTypes();
        // The group is loaded in the name of "test". A test that wants the group to go must unload
        // it with that same name, as PreparedVideoLetGo does, or this load keeps it alive.
        EXPECT_TRUE(Videos().LoadResource("clips", "test"));
    }

    static ResourceSystem::IResManager<ResourceSystem::IResource>& Videos()
    {
        return *ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::Video);
    }

    /// A player on a node that is switched on once it is set up, and so initialises itself.
    template <class Player = TheoraVideoPlayer>
    Player& Make(const std::string& key, bool sound,
                 const std::type_identity_t<std::function<void(Player&)>>& setUp = {})
    {
        // The set-up parameter's type is wrapped in type_identity_t so that it takes no part in
        // deduction. That lets callers pass a plain lambda and still get the default
        // TheoraVideoPlayer; without the wrapper a lambda would not match
        // std::function<void(Player&)>.
        Node& node = Node::Create("video");
        // Switched off before the component is added, so that the key, the sound setting and
        // whatever the set-up changes are in place when activation initialises the player. Fields
        // set after activation would come too late for that first initialisation.
        node.SetActive(false);
        auto& player = node.AddComponent<Player>();
        player.videoKey = key;
        player.disableSound = !sound;
        // The counter belongs to the fixture, not to the player, so a test with several players
        // would see their reports added together.
        player.SetOnComplete({&player, [this] { ++completions; }});
        if (setUp)
        {
            setUp(player);
        }
        node.SetActive(true);
        return player;
    }

    /// Steps until the player reports its end; the seconds that took, or -1.
    double SecondsToComplete(double limit = 5)
    {
        const double start = Clock::RealSeconds();
        // Compares with the count at entry, so a completion reported earlier in the test does not
        // end the wait at once. The -1 for a timeout lies outside the tolerances the callers use,
        // so a video that does not end fails their checks.
        const int before = completions;
        if (!StepUntil([&] { return completions > before; }, limit))
        {
            return -1;
        }
        return Clock::RealSeconds() - start;
    }

    int completions = 0;
};

// Stop differs from Pause here: the next Play begins at the first frame, and the stop itself
// reports no completion.
TEST_F(VideoPlayersTest, ASilentVideoStoppedAndPlayedAgainRunsAtRealSpeedAndCompletesOnce)
{
    auto& player = Make("clips:silent", false);
    EXPECT_EQ(player.GetAudioPlayer(), nullptr) << "no sound track, so the decoder runs on frame time";
    ASSERT_TRUE(player.Play());
    Wait(0.5);
    EXPECT_NEAR(player.Current(), 0.5F, VideoFrame);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Half a second was left when the video stopped. Waiting on catches a report that a routine
    // still running might make.
    Wait(0.3);
    EXPECT_EQ(completions, 0) << "a stopped video has not ended";

    ASSERT_TRUE(player.Play());
    EXPECT_NEAR(player.Current(), 0, VideoFrame) << "from its first frame again";
    // Accepts 0.8 to 1.2 s for the one-second clip. Resuming at the old position would take about
    // 0.5 s and fail.
    EXPECT_NEAR(SecondsToComplete(), 1.0, 2 * VideoFrame);
    // A full further second, as long as the clip itself, gives a second report time to arrive
    // before the count is checked.
    Wait(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player.HasUpdateProcess());
}

// Covers the change of clock: the sound track leads for its one second, then the player's own time
// has to carry on from the same point. The test walks through 0.6 s on the track, 1.2 s past its
// end, a pause, and 1.5 s after resuming.
TEST_F(VideoPlayersTest, FramesFollowTheSoundTrackThenRealTimeWithoutThePause)
{
    auto& player = Make("clips:short_track", true);
    ASSERT_NE(player.AudioClip(), nullptr);
    ASSERT_TRUE(player.Play());
    // The time played so far, without the pause: the picture shown must keep within a frame of it.
    double played = 0.6;
    const auto expectShown = [&](const std::string& when) {
        // The small addition is needed because 0.1F is slightly more than 0.1: 0.6 divided by it
        // is 5.9999999, which floor alone would turn into frame 5. With it the result is 6, and
        // one frame either way is accepted.
        EXPECT_NEAR(ShownFrame(player), std::floor(played / VideoFrame + 1e-6), 1) << when << ", " << played << " s in";
    };
    Wait(played);
    ASSERT_NE(player.GetAudioPlayer(), nullptr);
    EXPECT_NEAR(player.Current(), player.GetAudioPlayer()->Current(), VideoFrame);
    EXPECT_NEAR(player.Current(), 0.6F, VideoFrame);
    expectShown("on the track");

    // The track (1 s) runs out: the picture goes on from where it was, without a freeze or a jump back.
    float previous = player.Current();
    // 36 steps of 1/60 s take the played time from 0.6 to 1.2 s, crossing the end of the track
    // after 24 of them.
    for (int frame = 0; frame < 36; ++frame)
    {
        StepFrames();
        played += 1.0 / 60;
        // Both bounds are measured from the previous step, so a jump is caught where it happens.
        // The upper one allows just under 0.2 s in a step, since the decoder may move by whole
        // frames.
        EXPECT_GE(player.Current(), previous) << "frame " << frame;
        EXPECT_LT(player.Current(), previous + 2 * VideoFrame) << "frame " << frame;
        expectShown("past the track's end");
        previous = player.Current();
    }
    EXPECT_NEAR(player.Current(), 1.2F, VideoFrame);

    player.Pause();
    // The pause is longer than the 0.8 s of video left. If it counted as played time, the video
    // would be over at the moment it resumes.
    Wait(2);
    EXPECT_NEAR(player.Current(), 1.2F, VideoFrame) << "held while paused";
    expectShown("paused");
    ASSERT_TRUE(player.Play());
    // 18 steps are 0.3 s, from 1.2 to 1.5 s, which leaves 0.5 s of the two-second picture for the
    // last wait.
    for (int frame = 0; frame < 18; ++frame)
    {
        StepFrames();
        played += 1.0 / 60;
        expectShown("resumed");
    }
    EXPECT_NEAR(player.Current(), 1.5F, VideoFrame) << "the pause is not played time";
    EXPECT_NEAR(SecondsToComplete(), 0.5, 2 * VideoFrame);
    EXPECT_EQ(completions, 1);
}

// Renders the mix into memory and measures the clip's tone in it, so the check covers the path
// from the player through its AudioSource and the music group to the output.
TEST_F(VideoPlayersTest, TheSoundTrackIsHeardInTheMusicGroupAtItsLevel)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    const auto music = Audio::AudioGroupManager::Instance()->Music();
    auto& player = Make("clips:short_track", true);
    player.SetOutputAudioMixerGroup(music->Group());
    const auto measure = [&] {
        // Lets the engine update first, then renders 0.1 s of mix and moves the clock by the same
        // 0.1 s, so that sound and picture time stay together from one measurement to the next.
        StepFrames();
        const std::vector<float> mix = AudioDevice::Render(0.1);
        Frame::Step(0.1F);
        return Testing::ToneLevel(mix, 440);
    };
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(player.GetComponent<AudioSource>()->Group(), music->Group());
    EXPECT_GT(measure(), 0.05);
    // The options' music switch silences it; a change of volume is smoothed over a moment.
    music->SetVolume(0);
    // This result is dropped on purpose: its 0.1 s holds the fade from the old volume. The next
    // measurement has to be silent.
    measure();
    EXPECT_LT(measure(), 0.001);
    AudioDevice::Close();
    // The volume was set to 0 on a shared instance, so the instance goes too instead of staying
    // muted for later tests.
    Audio::AudioGroupManager::Instance()->Destroy();
}

TEST_F(VideoPlayersTest, ALoopingVideoRestartsItsPictureAndItsSoundTogether)
{
    auto& player = Make("clips:short_track", true, [](TheoraVideoPlayer& p) { p.looping = true; });
    ASSERT_TRUE(player.Play());
    // 2.3 s of a two-second clip is 0.3 s into the second round. The track lasts only 1 s and had
    // run out before the first round ended, so a source playing now must have been started again
    // with the picture.
    Wait(2.3);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(player.Current(), 0.3F, 2 * VideoFrame);
    EXPECT_NEAR(player.GetAudioPlayer()->Current(), player.Current(), 2 * VideoFrame);
    EXPECT_TRUE(player.GetComponent<AudioSource>()->IsPlaying());
}

// One situation in which Cancel is called. The flags are applied in the order paused, finished,
// switched off, and the last field is the number of completion reports expected from the
// cancelling alone.
struct CancelCase
{
    const char* name;
    bool callOnComplete;
    bool looping;
    bool pausedFirst;
    bool finishedFirst;
    bool inactive;
    int completions;
};

class VideoCancel : public VideoPlayersTest, public testing::WithParamInterface<CancelCase>
{
};

TEST_P(VideoCancel, ReportsTheEndOnceOfAVideoThatHadNotFinished)
{
    const CancelCase& cancel = GetParam();
    // The lambda captures the case by reference, which is fine because Make calls it before
    // returning and does not keep it.
    auto& player = Make("clips:silent", false, [&](TheoraVideoPlayer& p) { p.looping = cancel.looping; });
    ASSERT_TRUE(player.Play());
    Wait(0.2);
    if (cancel.pausedFirst)
    {
        player.Pause();
    }
    if (cancel.finishedFirst)
    {
        // Lets the one-second clip end by itself, then clears its report from the counter. What is
        // counted afterwards can only come from Cancel or from something still running.
        ASSERT_GT(SecondsToComplete(), 0);
        completions = 0;
    }
    if (cancel.inactive)
    {
        player.GetNode().SetActive(false);
    }
    player.Cancel(cancel.callOnComplete);
    // One comparison serves all the cases: a switched-on player must have stopped, while a
    // switched-off one ignores Cancel altogether, keeps its playing state and reports nothing.
    EXPECT_EQ(player.IsPlaying(), cancel.inactive) << "a switched-off one is not even stopped";
    // At most 0.8 s of the clip was left, so 1.5 s is enough for a player that went on running to
    // reach its end and spoil the count.
    Wait(1.5);
    EXPECT_EQ(completions, cancel.completions);
}

// The looping case asks for a report and still expects 0, as a looping video has no end to report.
// The finished case expects 0 because its one report was already made.
INSTANTIATE_TEST_SUITE_P(Cases, VideoCancel,
                         testing::Values(CancelCase{"Playing", true, false, false, false, false, 1},
                                         CancelCase{"Paused", true, false, true, false, false, 1},
                                         CancelCase{"Unasked", false, false, false, false, false, 0},
                                         CancelCase{"Looping", true, true, false, false, false, 0},
                                         CancelCase{"Finished", true, false, false, true, false, 0},
                                         CancelCase{"Inactive", true, false, false, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayersTest, APreviewShowsTheFirstFrameAndPlayStartsOneRoutine)
{
    auto& player = Make("clips:silent", false, [](TheoraVideoPlayer& p) { p.preview = true; });
    ASSERT_NE(player.GetMesh(), nullptr) << "drawn at initialisation";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.HasUpdateProcess());

    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(player.HasUpdateProcess());
    ASSERT_TRUE(player.Play()) << "already playing";
    // The second Play answered true without adding a routine. Two routines advancing the same
    // decoder would finish in about half the time, outside the accepted 0.8 to 1.2 s.
    EXPECT_NEAR(SecondsToComplete(), 1.0, 2 * VideoFrame) << "one routine, so real speed";
    Wait(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(VideoPlayersTest, AChangedResourcePlaysAgainFromItsStart)
{
    auto& player = Make("clips:short_track", true);
    ASSERT_TRUE(player.Play());
    Wait(0.5);
    player.SetVideoKey("clips:silent");
    // Announced before ResourceChanged because that call looks for the new key's sound. The player
    // was made with sound on, so a clip without a track is logged as an error, though the picture
    // still plays.
    Testing::ExpectError("Audio source is not found by key clips:silent");
    player.ResourceChanged();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.AudioClip(), nullptr) << "the silent video has no track";
    EXPECT_FALSE(player.GetComponent<AudioSource>()->IsPlaying()) << "the old track stopped before its release";

    ASSERT_TRUE(player.Play());
    Wait(0.5);
    EXPECT_NEAR(player.Current(), 0.5F, VideoFrame) << "the picture moves";
    // The clip lasts 1 s and half of it has been shown. Time carried over from the old video would
    // make this remainder shorter.
    EXPECT_NEAR(SecondsToComplete(), 0.5, 2 * VideoFrame);
}

// As a window hands its player the key once the player has set itself up without one.
TEST_F(VideoPlayersTest, AKeyGivenAfterTheSetUpBringsItsSoundTrack)
{
    auto& player = Make("", true);
    EXPECT_EQ(player.GetAudioPlayer(), nullptr);
    player.SetVideoKey("clips:short_track");
    // There was no audio player before this call and there is one after Play, so the sound path
    // has to be built from the new key and not only when the player initialises.
    player.ResourceChanged();
    ASSERT_TRUE(player.Play());
    ASSERT_NE(player.GetAudioPlayer(), nullptr);
    EXPECT_TRUE(player.GetComponent<AudioSource>()->IsPlaying()) << "the track is heard";
    Wait(0.5);
    EXPECT_NEAR(player.Current(), player.GetAudioPlayer()->Current(), VideoFrame) << "and the picture follows it";
}

TEST_F(VideoPlayersTest, FailuresAreLoggedAndPlayAnswersFalse)
{
    Testing::ExpectError("TheoraVideoPlayerAbstract: Audio source is not found by key clips:silent");
    auto& missingSound = Make("clips:silent", true);
    EXPECT_TRUE(missingSound.Play()) << "it plays without sound";

    // Announced before Make, since both the set-up and Play run inside the statement below and
    // either may log the missing key.
    Testing::ExpectError("clips:absent");
    EXPECT_FALSE(Make("clips:absent", false).Play());

    Testing::ExpectError("TheoraVideoPlayer: Video player is null.");
    Node& node = Node::Create("never initialised");
    // The node stays off, so the component is added but not initialised. Play has to cope with
    // having no decoder and answer false.
    node.SetActive(false);
    EXPECT_FALSE(node.AddComponent<TheoraVideoPlayer>().Play());
}

// The first two fields go to the player's settings, area is the size it is given, and picture is
// the size its mesh must then have.
struct FitCase
{
    bool fit;
    bool preserveAspect;
    Vector2 area;
    Vector2 picture;
};

TEST_F(VideoPlayersTest, APreparedFirstFrameIsTakenByItsPlayerWhoseClockAndSoundStartWhenItShowsIt)
{
    Node& screen = Node::Create("screen");
    ASSERT_TRUE(PreparedVideo::Prepare(screen, "clips", "clips:short_track"));
    EXPECT_TRUE(PreparedVideo::IsPrepared("clips:short_track"));
    // The screen plays on a while before the player comes.
    Wait(1);
    auto& player = Make("clips:short_track", true);
    // Kept only to compare addresses. Play may replace the decoder with the prepared one, so this
    // pointer must not be read through afterwards.
    const Plugins::Theora::TheoraVideo* own = player.Decoder();
    ASSERT_TRUE(player.Play());
    EXPECT_NE(player.Decoder(), own) << "the prepared decoder, not one decoding now";
    EXPECT_FALSE(PreparedVideo::IsPrepared("clips:short_track")) << "taken once";
    // A whole second passed between Prepare and Play. Frame 0 here shows that the prepared
    // decoder's time did not run while it waited; otherwise it would be near frame 10.
    EXPECT_EQ(ShownFrame(player), 0);
    EXPECT_NEAR(player.Current(), 0, VideoFrame);

    Wait(0.6);
    ASSERT_NE(player.GetAudioPlayer(), nullptr);
    EXPECT_NEAR(player.Current(), player.GetAudioPlayer()->Current(), VideoFrame) << "the picture keeps to the sound";
    EXPECT_NEAR(player.Current(), 0.6F, VideoFrame);
    EXPECT_NEAR(ShownFrame(player), 6, 1);
    // The player's own load holds the bytes now.
    PreparedVideo::Release();
    // 0.6 of the 2 s have been shown, so 1.4 s remain. Playing to the end after the release shows
    // that the player does not depend on the preparation's load.
    EXPECT_NEAR(SecondsToComplete(), 1.4, 2 * VideoFrame);
    EXPECT_EQ(completions, 1);

    ASSERT_TRUE(player.Play()) << "and again from the start, in place";
    EXPECT_NEAR(player.Current(), 0, VideoFrame);
}

// One way in which a prepared video loses its use. The action gets the screen that the preparation
// was tied to.
struct LettingGo
{
    const char* name;
    std::function<void(Node& screen)> action;
};

class PreparedVideoLetGo : public VideoPlayersTest, public testing::WithParamInterface<LettingGo>
{
};

// The screen's own load is all that holds the group here, so that it is seen to go.
TEST_P(PreparedVideoLetGo, ThePreparedFrameAndItsLoadGoWhenTheWindowWillNotShowIt)
{
    ASSERT_TRUE(Videos().UnLoadResource("clips", "test"));
    // Looks the group up in the manager's list of loaded keys, which shows the load itself and not
    // merely whether PreparedVideo still knows the clip.
    const auto loaded = [] {
        const auto keys = Videos().GetLoadedKeys();
        return std::ranges::find(keys, "clips") != keys.end();
    };
    Node& screen = Node::Create("screen");
    ASSERT_TRUE(PreparedVideo::Prepare(screen, "clips", "clips:silent"));
    ASSERT_TRUE(loaded());
    GetParam().action(screen);
    StepFrames();
    // Checked before the Release below, so that it is the action that must have dropped the frame.
    EXPECT_FALSE(PreparedVideo::IsPrepared("clips:silent"));
    // Needed when another clip was prepared: that preparation holds the same group, so "clips"
    // stays loaded until it is released as well. In the "Released" case this is a second call in a
    // row, which must do no harm.
    PreparedVideo::Release();
    EXPECT_FALSE(loaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedVideoLetGo,
                         testing::Values(LettingGo{"ScreenSwitchedOff", [](Node& screen) { screen.SetActive(false); }},
                                         LettingGo{"ScreenDestroyed", [](Node& screen) { screen.Destroy(); }},
                                         LettingGo{"AnotherVideoPrepared",
                                                   [](Node& screen) {
                                                       // A failed ASSERT inside the lambda leaves only the
                                                       // lambda; the test body goes on to its own checks.
                                                       ASSERT_TRUE(PreparedVideo::Prepare(screen, "clips",
                                                                                          "clips:short_track"));
                                                       EXPECT_TRUE(PreparedVideo::IsPrepared("clips:short_track"));
                                                   }},
                                         LettingGo{"Released", [](Node&) { PreparedVideo::Release(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A prepared frame is usable only by a player that decodes in the same way. With another render
// type the player keeps its own decoder, and Play still discards the preparation instead of
// leaving it to hold memory.
TEST_F(VideoPlayersTest, APlayerWithOtherSettingsDecodesItsOwnFirstFrameAndThePreparedOneGoes)
{
    Node& screen = Node::Create("screen");
    ASSERT_TRUE(PreparedVideo::Prepare(screen, "clips", "clips:silent"));
    auto& player =
        Make("clips:silent", false, [](TheoraVideoPlayer& p) { p.renderType = Plugins::Theora::RenderType::HRGB; });
    const Plugins::Theora::TheoraVideo* own = player.Decoder();
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(player.Decoder(), own);
    EXPECT_EQ(player.Decoder()->GetRenderType(), Plugins::Theora::RenderType::HRGB);
    EXPECT_FALSE(PreparedVideo::IsPrepared("clips:silent"));
    EXPECT_NEAR(SecondsToComplete(), 1.0, 2 * VideoFrame);

    Testing::ExpectError("clips:absent");
    EXPECT_FALSE(PreparedVideo::Prepare(screen, "clips", "clips:absent")) << "nothing to prepare";
    EXPECT_FALSE(PreparedVideo::IsPrepared("clips:absent"));
}

TEST_F(VideoPlayersTest, FittingKeepsTheAspectWithWholeUnits)
{
    // The picture is 32 × 18, as the last case shows by ignoring the area. Fitted into 300 × 100
    // it is limited by height: 100 × 32 / 18 is 177.8, cut to 177. Into 100 × 300 it is limited by
    // width: 100 × 18 / 32 is 56.25, cut to 56. Without the aspect the area itself is cut to whole
    // units.
    for (const FitCase& fit :
         {FitCase{true, true, {300, 100}, {177, 100}}, FitCase{true, true, {100, 300}, {100, 56}},
          FitCase{true, false, {300.7F, 100.2F}, {300, 100}}, FitCase{false, true, {300, 100}, {32, 18}}})
    {
        auto& player = Make("clips:wide", false, [&](TheoraVideoPlayer& p) {
            p.fitToTransform = fit.fit;
            p.preserveAspect = fit.preserveAspect;
            p.size = fit.area;
        });
        ASSERT_TRUE(player.Play());
        const Rect bounds = player.GetMesh()->Bounds();
        EXPECT_EQ(bounds.Size(), fit.picture) << fit.area.x << " × " << fit.area.y;
    }
}

TEST_F(VideoPlayersTest, TheMeshTakesAColourAtItsNextRebuild)
{
    auto& player = Make("clips:silent", false);
    ASSERT_TRUE(player.Play());
    const auto colourOf = [&] { return player.GetMesh()->Vertices()[0].color; };
    EXPECT_EQ(colourOf(), Color32(255, 255, 255, 255));
    player.SetColor({1, 0, 0, 1});
    EXPECT_EQ(colourOf(), Color32(255, 255, 255, 255));
    // The size does not change, yet setting it rebuilds the mesh, and only then do the vertices
    // take the colour. SetColor alone leaves the old white in place.
    player.SetSize(player.Size());
    EXPECT_EQ(colourOf(), Color32(255, 0, 0, 255));
}

TEST_F(VideoPlayersTest, TheUiPlayerPlacesThePictureByThePivot)
{
    auto& player = Make<TheoraVideoPlayerUi>("clips:wide", false, [](TheoraVideoPlayerUi& p) {
        p.fitToTransform = true;
        p.preserveAspect = true;
        // The UI player takes its area from the RectTransform, so the size is set there and not in
        // the player's own size field.
        RectTransform::Of(&p.GetNode())->SetSize({300, 100});
        RectTransform::Of(&p.GetNode())->SetPivot({0.5F, 0.5F});
    });
    ASSERT_TRUE(player.Play());
    auto& renderer = *player.GetComponent<CanvasVideoRenderer>();
    EXPECT_EQ(renderer.MainTexture(), player.Decoder()->Texture().get());
    // Marks the vertices as out of date so that the mesh read next is built from the current
    // layout.
    renderer.SetVerticesDirty();
    const Rect bounds = renderer.GetMesh().Bounds();
    // With the pivot in the middle, the 300-wide area starts at -150. The 177-wide picture leaves
    // 123 over, half of which is 61.5, cut to 61, so the left edge lies at -89.
    EXPECT_EQ(bounds.x, -150 + 61);
    EXPECT_EQ(bounds.Size(), Vector2(177, 100));
}

TEST_F(VideoPlayersTest, SubtitlesOfAPlayerThatInitialisesOnEnableFollowItsFrames)
{
    // As in a window: no scene initialises the player, and the subtitles come first on the node.
    Node& node = Node::Create("video");
    node.SetActive(false);
    auto& subtitles = node.AddComponent<Subtitles>();
    auto& player = node.AddComponent<TheoraVideoPlayerUi>();
    player.videoKey = "clips:intro";
    subtitles.player = &player;
    auto& text = Node::Create("line", &node).AddComponent<Text>();
    subtitles.textOutput = &text;
    // Switched on only after the player, its key and the text output are connected, because both
    // components start up from this one call.
    node.SetActive(true);

    ASSERT_TRUE(player.Play());
    Wait(1.2);
    EXPECT_EQ(text.GetText(), "Poppy is back.");
    // 1.2 s and 1.5 s add up to 2.7 s into the clip, where the second line is due. The text must
    // have been replaced, not added to.
    Wait(1.5);
    EXPECT_EQ(text.GetText(), "The garden\nwakes up.");
}

TEST_F(VideoPlayersTest, TheVideoItemReportsItsEndThroughTheScenesRegistry)
{
    Node& node = Node::Create("item");
    node.SetActive(false);
    auto& item = node.AddComponent<SceneItemVideo>();
    item.VideoComponent()->videoKey = "clips:silent";
    item.VideoComponent()->size = {16, 9};
    node.SetActive(true);
    // Called by hand because no scene is there to do it; the native size is read only afterwards.
    item.OrderedInit();
    EXPECT_EQ(item.NativeSize(), Vector2(16, 9));

    AnimationHandler handler;
    std::vector<std::pair<int, bool>> ends;
    // Each report is kept with its forced flag, which tells an end reached by playing from one
    // brought about by the handler.
    item.SetOnAnimationComplete({&item, [&](int id, bool forced) { ends.emplace_back(id, forced); }});
    item.Register(handler);
    ASSERT_TRUE(item.VideoComponent()->Play());
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 3));
    EXPECT_FALSE(ends[0].second);

    ASSERT_TRUE(item.VideoComponent()->Play());
    // The count is checked without a step in between, so CancelAll has to report before it
    // returns. Both checks of the size come before the element is read, since a missing report
    // would otherwise index past the end.
    handler.CancelAll();
    ASSERT_EQ(ends.size(), 2U);
    EXPECT_TRUE(ends[1].second) << "cancelled with the scene";
}

} // namespace
} // namespace OrvelEngine::Video
