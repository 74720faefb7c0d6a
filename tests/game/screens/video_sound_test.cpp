#include "engine/core/container.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/video/theora_video_player.h"
#include "engine/media/video/theora_video_player_ui.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/economy/player_game.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/node.h"
#include "platform/objects/scene.h"
#include "tests/support/game_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game::UI
{
namespace
{

constexpr double FrameSeconds = 1.0 / 60;
constexpr int MixFrequency = 44100;

/// What the sound device was sent during a stretch of a video's sound track, and where the track stood.
struct Recording
{
    std::string name;
    std::shared_ptr<AudioClip> clip;
    std::int64_t firstFrame = 0;
    std::vector<float> mix;
    float expectedGain = 0;
};

/// The whole game on the loopback sound device, every frame's share of the mix taken as the game makes it.
class VideoSoundTest : public Testing::GameTest
{
protected:
    VideoSoundTest() { EXPECT_TRUE(AudioDevice::Open(AudioOutput::Loopback)); }
    ~VideoSoundTest() override { AudioDevice::Close(); }

    static std::vector<float> Step()
    {
        StepFrames();
        return AudioDevice::Render(FrameSeconds);
    }

    static bool RunUntil(const std::function<bool()>& condition, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame)
        {
            if (condition())
            {
                return true;
            }
            Step();
        }
        return condition();
    }

    static bool ShowsScene(const std::string& name)
    {
        auto* scenes = Container::TryGet<IScenesManager>();
        return scenes && !scenes->IsLoading() && !FadeScreen::Fading() && scenes->CurSceneName() == name;
    }

    /// Two seconds of the mix, from one second into the track of the video on `node`, which the music group carries.
    static Recording Record(const std::string& name, const Node& node)
    {
        Recording recording{.name = name};
        const auto* source = node.GetComponent<AudioSource>();
        if (!source || !source->Clip())
        {
            ADD_FAILURE() << name << " has no sound track";
            return recording;
        }
        recording.clip = source->Clip();
        EXPECT_TRUE(RunUntil([source] { return source->Time() >= 1; }, 5)) << name;
        const auto music = OrvelEngine::Audio::AudioGroupManager::Instance()->Music();
        EXPECT_EQ(source->Group(), music->Group()) << name;
        recording.expectedGain = music->Group()->Gain();
        recording.firstFrame = std::llround(double{source->Time()} * recording.clip->Frequency());
        for (int frame = 0; frame < 120; ++frame)
        {
            const std::vector<float> part = Step();
            recording.mix.insert(recording.mix.end(), part.begin(), part.end());
        }
        return recording;
    }

    /// The same stretch of the track alone, at full level, rendered in the same steps.
    static std::vector<float> Alone(const Recording& recording)
    {
        Node& node = Node::Create("alone");
        auto& source = node.AddComponent<AudioSource>();
        source.SetClip(recording.clip);
        source.SetTime(static_cast<float>(static_cast<double>(recording.firstFrame) / recording.clip->Frequency()));
        source.Play();
        std::vector<float> mix;
        while (mix.size() < recording.mix.size())
        {
            const std::vector<float> part = Step();
            mix.insert(mix.end(), part.begin(), part.end());
        }
        node.Destroy();
        return mix;
    }
};

double Dot(std::span<const float> a, std::span<const float> b)
{
    double sum = 0;
    for (std::size_t index = 0; index < std::min(a.size(), b.size()); ++index)
    {
        sum += static_cast<double>(a[index]) * b[index];
    }
    return sum;
}

// The intro fades the game's music out for its own track, and the garden's restoration plays over the main screen;
// each track reaches the device at the music group's level, and the music is not heard beside the intro's.
TEST_F(VideoSoundTest, TheIntroAndAnAreasRestorationAreMixedAtTheMusicGroupsLevel)
{
    LaunchGame();
    ASSERT_TRUE(RunUntil([] { return ShowsScene("intro"); }, 60)) << "the intro, on a fresh start";
    std::vector<Recording> recordings;
    recordings.push_back(Record("the intro", *Scenes::FindNode("intro/IntroVideo")));

    WaitForGame();
    ASSERT_TRUE(RunUntil([] { return ShowsScene("main_screen"); }, 10));
    Container::Get<IScenesManager>()->SwitchScene("merge_game");
    ASSERT_TRUE(RunUntil([] { return ShowsScene("merge_game"); }, 20));
    Container::Get<IPlayerGame>()->SetLevel(11);
    Container::Get<IScenesManager>()->SwitchScene("main_screen");
    const auto video = [] {
        const WindowAbstract* window = Container::Get<IWindowsManager>()->GetWindow("WinAreaRestored");
        Node* node = window ? window->GetNode().FindDescendant("Video") : nullptr;
        const auto* player = node ? node->GetComponent<OrvelEngine::Video::TheoraVideoPlayerUi>() : nullptr;
        return player && player->IsPlaying() ? node : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return video() != nullptr; }, 30)) << "the garden's restoration";
    recordings.push_back(Record("the garden's restoration", *video()));
    QuitGame();

    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    for (const Recording& recording : recordings)
    {
        SCOPED_TRACE(recording.name);
        ASSERT_TRUE(recording.clip);
        ASSERT_GT(recording.expectedGain, 0.1F) << "the music is on";
        const std::vector<float> alone = Alone(recording);
        // The first moments of the lone track are left out: a voice that starts comes in over a few samples.
        const std::size_t skip = MixFrequency / 4 * 2;
        const std::span mix = std::span<const float>(recording.mix).subspan(skip);
        // The track, found at most a few samples away from where its position said: the mix's share of it.
        double gain = 0;
        double best = -1;
        std::span<const float> track;
        for (int lag = -4; lag <= 4; ++lag)
        {
            const std::span shifted = std::span<const float>(alone).subspan(skip + 2 * lag);
            if (const double share = Dot(mix, shifted); share > best)
            {
                best = share;
                gain = share / Dot(shifted, shifted);
                track = shifted;
            }
        }
        EXPECT_NEAR(gain, recording.expectedGain, 0.03 * recording.expectedGain) << "the track at its level";
        if (&recording == &recordings.front())
        {
            // What is left of the mix once the track is taken out: the game's music has faded out, and the area's
            // ambience, which goes on, lies far below the track.
            double rest = 0;
            for (std::size_t index = 0; index < std::min(mix.size(), track.size()); ++index)
            {
                const double left = mix[index] - gain * track[index];
                rest += left * left;
            }
            EXPECT_LT(std::sqrt(rest / Dot(mix, mix)), 0.2) << "the game's music is heard beside the track";
        }
    }
}

} // namespace
} // namespace Game::UI
