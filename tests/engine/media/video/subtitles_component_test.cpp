/*
 * Checks how subtitles follow a player's frame event and write the matching cue into a text. Make
 * builds the player, the text and the subtitles on an inactive node, then activates it, and the
 * tests raise the frame event by hand instead of playing a video. The fixture keeps pointers to
 * the latest player and text, so each test reads its results through them.
 */
#include "engine/core/app_langs.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/video_player_interfaces.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "platform/objects/node.h"
#include "platform/ui/text/text.h"
#include "tests/support/resource_test.h"

#include <cstdlib>

namespace OrvelEngine::Video
{
namespace
{

/// Only what subtitles use of a player: its key and its frame event.
class KeyedPlayer final : public Component, public IVideoPlayer
{
public:
    const std::string& VideoKey() const override { return key; }
    bool IsPlaying() const override { return false; }
    float Current() const override { return 0; }
    float Progress() const override { return 0; }
    bool Play() override { return false; }
    void Pause() override {}
    void Stop() override {}
    IOrvelEvent<int, float>& OnFrameChanged() override { return frameChanged; }
    Vector2 Size() const override { return {}; }
    void SetSize(Vector2) override {}
    Vector2 GetVideoFrameSize() const override { return {}; }
    Color GetColor() const override { return {}; }
    void SetColor(Color) override {}

    std::string key;
    // Public so that a test can raise it with any frame and time, and can see whether anyone has
    // subscribed.
    OrvelEvent<int, float> frameChanged;
};

class SubtitlesComponentTest : public Testing::ResourceTest
{
protected:
    SubtitlesComponentTest() : ResourceTest("test-content/video")
    {
        // Maps the key prefix "clips" to its folder; a prefix not listed here, such as "absent",
        // does not resolve.
        ResourceSystem::ResPathsProvider::Instance().LoadResTypes(
            {{ResourceSystem::ResourceType::Video, {{"clips", "Assets/GameData/video/clips/"}}}});
    }

    /// A player, a text and subtitles on one node, switched on once all is set.
    Subtitles& Make(const std::string& key, bool withText = true)
    {
        Node& node = Node::Create("video");
        // Inactive while it is filled, so that the subtitles do not start before their key, player
        // and text are set.
        node.SetActive(false);
        player = &node.AddComponent<KeyedPlayer>();
        player->key = key;
        auto& subtitles = node.AddComponent<Subtitles>();
        subtitles.player = player;
        if (withText)
        {
            text = &Node::Create("line", &node).AddComponent<Text>();
            // Text that must vanish: an empty output later proves that it was cleared, not that it
            // was never set.
            text->SetText("left over");
            subtitles.textOutput = text;
        }
        node.SetActive(true);
        return subtitles;
    }

    // Both follow the last Make, except that a call without a text leaves the earlier text here.
    KeyedPlayer* player = nullptr;
    Text* text = nullptr;
};

TEST_F(SubtitlesComponentTest, ShowsTheCueOfEachNewFrameFromTheFileBesideTheVideo)
{
    Subtitles& subtitles = Make("clips:intro");
    ASSERT_EQ(subtitles.Records().size(), 2U);
    EXPECT_EQ(text->GetText(), "") << "emptied at load";

    player->frameChanged.Invoke(24, 1.0F);
    EXPECT_EQ(text->GetText(), "Poppy is back.");
    player->frameChanged.Invoke(60, 2.5F);
    EXPECT_EQ(text->GetText(), "Poppy is back.") << "the earlier cue wins where two touch";
    player->frameChanged.Invoke(61, 2.6F);
    EXPECT_EQ(text->GetText(), "The garden\nwakes up.");
    player->frameChanged.Invoke(120, 5.0F);
    EXPECT_EQ(text->GetText(), "");

    // Switched off, it no longer listens.
    subtitles.GetNode().SetActive(false);
    // At this time the first cue would show again if the subtitles were still subscribed.
    player->frameChanged.Invoke(24, 1.0F);
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(SubtitlesComponentTest, TheCopyInThePlayersLanguageComesFirstUnlessItIsEmpty)
{
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    AppLangs::Reset();
    ASSERT_EQ(AppLangs::LangCode(), "ru-RU");

    Make("clips:intro");
    player->frameChanged.Invoke(24, 1.0F);
    EXPECT_EQ(text->GetText(), "Поппи вернулась.");
    // The default file has a cue at 2.6, so an empty text shows that the two languages' cues are
    // not merged.
    player->frameChanged.Invoke(61, 2.6F);
    EXPECT_EQ(text->GetText(), "");

    Make("clips:wide");
    player->frameChanged.Invoke(2, 0.2F);
    EXPECT_EQ(text->GetText(), "A wide picture.");
}

TEST_F(SubtitlesComponentTest, WithoutAFileOrASetupItShowsNothing)
{
    Testing::ExpectError("Can't resolve path for key 'absent'");
    EXPECT_TRUE(Make("absent:intro").Records().empty());
    EXPECT_TRUE(Make("clips:missing").Records().empty());
    EXPECT_TRUE(Make("").Records().empty());
    // Even with no records, the text set by Make must have been cleared.
    player->frameChanged.Invoke(1, 1.0F);
    EXPECT_EQ(text->GetText(), "");

    Make("clips:intro", false);
    // Exactly one message: the three setups above, though they found no cues, had both a player
    // and a text.
    EXPECT_EQ(Testing::LogCount("Subtitles. Setup player and text output in editor."), 1);
    EXPECT_TRUE(player->frameChanged.IsEmpty());
}

} // namespace
} // namespace OrvelEngine::Video
