#include "engine/app/types.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/video/theora_video_player.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "tests/support/resource_test.h"

#include <cmath>

namespace OrvelEngine::Video
{
namespace
{

/// The game's own videos, their sound tracks heard through the loopback device in the music group, as the intro and
/// the areas' restorations play them.
class ShippedVideosSoundTest : public Testing::ResourceTest
{
protected:
    ShippedVideosSoundTest() { RegisterEngineTypes(); }
    ~ShippedVideosSoundTest() override
    {
        AudioDevice::Close();
        Audio::AudioGroupManager::Instance()->Destroy();
    }
};

double RootMeanSquare(std::span<const float> mix)
{
    double sum = 0;
    for (const float sample : mix)
    {
        sum += static_cast<double>(sample) * sample;
    }
    return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

TEST_F(ShippedVideosSoundTest, EachSoundTrackIsMixedAtTheLevelOfTheMusicGroup)
{
    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    const auto music = Audio::AudioGroupManager::Instance()->Music();
    auto* videos = ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::Video);
    ASSERT_TRUE(videos->LoadResource("intro", "test"));
    ASSERT_TRUE(videos->LoadResource("areas", "test"));

    for (const char* key : {"intro:intro", "areas:garden", "areas:bakery", "areas:harbour"})
    {
        SCOPED_TRACE(key);
        Node& node = Node::Create("video");
        node.SetActive(false);
        auto& player = node.AddComponent<TheoraVideoPlayer>();
        player.videoKey = key;
        player.disableSound = false;
        player.SetOutputAudioMixerGroup(music->Group());
        node.SetActive(true);

        // The first three seconds of the track, from its start each time, at a level of the music group.
        const auto heard = [&](float volume) {
            music->SetVolume(volume);
            // A change of volume is smoothed over a moment, which passes before the track starts.
            AudioDevice::Render(0.5);
            Frame::Step(0.5F);
            std::vector<float> mix;
            if (!player.Play())
            {
                ADD_FAILURE() << "the video does not play";
                return std::pair{0.0, 0.0F};
            }
            for (int step = 0; step < 30; ++step)
            {
                StepFrames();
                const std::vector<float> part = AudioDevice::Render(0.1);
                mix.insert(mix.end(), part.begin(), part.end());
                Frame::Step(0.1F);
            }
            player.Stop();
            return std::pair{RootMeanSquare(mix), music->Group()->Gain()};
        };

        const auto [full, fullGain] = heard(1);
        const auto [half, halfGain] = heard(0.5F);
        const auto [none, noGain] = heard(0);
        EXPECT_GT(full, 0.01) << "the track is heard";
        ASSERT_GT(fullGain, 0);
        EXPECT_NEAR(half / full, halfGain / fullGain, 0.03) << "and follows the music's level";
        EXPECT_NEAR(halfGain / fullGain, 0.5, 0.01);
        EXPECT_LT(none, 0.001) << "the options' music switch silences it";
        node.Destroy();
        StepFrames();
    }
}

} // namespace
} // namespace OrvelEngine::Video
