/*
 * Loads sprites, sounds, scenes and templates from built content through the managers that
 * ResManagerProvider hands out, then checks that what was read goes away when its recipients let
 * go. A load names a key and a recipient, and an unload takes the same pair back. What remains is
 * read from shared state: the open pack count of ZipPacksManager, the reference counts of
 * AssetBundlesManager and the log. The two fixture classes differ in the content folder they start
 * from, while the last test runs on the default folder of ResourceTest.
 */
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/image_load_helper.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/audio/audio_clip.h"
#include "platform/graphics/sprite.h"
#include "platform/objects/node.h"
#include "platform/objects/template.h"
#include "tests/support/resource_test.h"
#include "tests/support/test_videos.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace OrvelEngine::ResourceSystem
{
namespace
{

using namespace Testing;
using testing::ElementsAre;

class BuiltPackTest : public ResourceTest
{
protected:
    BuiltPackTest() : ResourceTest("test-content/resources") {}
    // LC_ALL belongs to the whole process, so a language set by one test would carry over to the
    // next. Done here, the reset also happens when an ASSERT leaves the test body early.
    ~BuiltPackTest() override { setenv("LC_ALL", "C", 1); }
};

TEST_F(BuiltPackTest, AGroupLivesUntilItsLastRecipientLetsGo)
{
    auto* manager = ResManagerProvider::Get<IGraphUiResource>();
    ASSERT_TRUE(manager->LoadResource("hud", "first"));
    // Keys ignore case, so this adds a second recipient to the group already loaded. Nothing is
    // read again, which is why the log line below is counted once.
    ASSERT_TRUE(manager->LoadResource("HUD", "second"));
    EXPECT_EQ(LogCount("GraphUiResManager: Sprites group 'hud' was loaded.\tTime: 0.0000s   Profile: 'FORCED png 2x'"),
              1);
    // A sprite group needs its pack only while it loads; single sprites, tested further down, hold
    // theirs open.
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);

    const auto group = manager->GetResource("hud");
    const auto panel = group->GetLoadedSprite("Panel");
    EXPECT_EQ(panel->Sprite->Bounds(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(panel->Sprite->Border(), Vector4(2, 4, 6, 8));
    EXPECT_EQ(group->Layout()->at("panel"), Vector2(5, 10));

    // A weak pointer, so that the test does not keep the texture alive itself. The group and panel
    // handles are still in scope at the last check: the unload has to free the texture in spite of
    // them.
    const std::weak_ptr<Texture> texture = panel->Sprite->GetTexture();
    EXPECT_TRUE(manager->UnLoadResource("hud", "first"));
    EXPECT_FALSE(texture.expired());
    EXPECT_TRUE(manager->UnLoadResource("hud", "second"));
    EXPECT_TRUE(texture.expired());
    EXPECT_FALSE(manager->HasResource("hud"));
}

TEST_F(BuiltPackTest, ALanguagePackReplacesOnlyItsOwnSprites)
{
    // The language takes effect when the resources start, so they are stopped, the variable is set
    // and they are started again. The manager is fetched after that, not before.
    StopResources();
    setenv("LC_ALL", "ru_RU", 1);
    ASSERT_TRUE(StartResources());
    auto* manager = ResManagerProvider::Get<IGraphUiResource>();
    ASSERT_TRUE(manager->LoadResource("hud", this));

    const auto group = manager->GetResource("hud");
    // The caption comes from the language pack, in size and in position. The panel keeps its
    // border and its place at (5, 10), the same values as without a language pack, so the two are
    // merged sprite by sprite.
    EXPECT_EQ(group->GetLoadedSprite("caption")->Sprite->Size(), Vector2(50, 10));
    EXPECT_TRUE(group->GetLoadedSprite("panel")->Sprite->HasBorder());
    EXPECT_EQ(group->Layout()->at("caption"), Vector2(7, 8));
    EXPECT_EQ(group->Layout()->at("panel"), Vector2(5, 10));
    EXPECT_EQ(LogCount("locale was loaded instead of"), 0);
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

TEST_F(BuiltPackTest, SingleSpritesKeepTheirPackOpenWhileTheyAreHeld)
{
    auto* manager = ResManagerProvider::GetManager<IGraphSpriteResManager>();
    // The helper is a recipient in its own right, apart from "board". This is what keeps the gem
    // loaded when the board's sprites are unloaded below.
    ImageLoadHelper image("view", false, "Items:Gem");
    ASSERT_TRUE(manager->LoadResource("items:coin", "board"));
    EXPECT_EQ(manager->GetResource("ITEMS:GEM")->GetLoadedSprite()->Sprite->Size(), Vector2(16, 16));
    EXPECT_EQ(manager->GetResource("items:gem")->Position(), Vector2(3, 4));
    // Two sprites are held, but both come from one pack, so it counts once.
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 1u);

    EXPECT_TRUE(manager->UnLoadResourceByGroup("Items", "board"));
    EXPECT_THAT(manager->GetLoadedKeys(), ElementsAre("items:gem"));
    // A failed load still lets go of the image the helper held before. The gem was the last sprite
    // of the group, so the group disappears and the pack closes.
    EXPECT_FALSE(image.Load("items:absent"));
    EXPECT_FALSE(manager->HasGroup("Items"));
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

TEST_F(BuiltPackTest, SoundsGoWithTheirGroup)
{
    auto* manager = ResManagerProvider::Get<IAudioResource>();
    const auto load = manager->LoadResourceAsync("sfx", "first");
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    // Read side by side, they are kept in the order of the group's list.
    EXPECT_EQ(ResManagerProvider::Get<IAudioResourceGroup>()->GetResource("sfx")->ToString(), "click, pop");
    ASSERT_TRUE(manager->LoadResource("sfx", "second"));
    // Weak, so that the clip's life depends on the recipients alone: it has to outlast "first" and
    // end with "second".
    const std::weak_ptr<AudioClip> clip = manager->GetResource("sfx:pop")->Clip();
    EXPECT_THAT(ResManagerProvider::Get<IAudioResourceGroup>()->GetResource("sfx")->Items(),
                testing::Contains(manager->GetResource("sfx:pop")));

    EXPECT_TRUE(manager->UnLoadResource("sfx", "first"));
    EXPECT_GT(clip.lock()->Length(), 0);
    EXPECT_TRUE(manager->UnLoadResource("sfx", "second"));
    EXPECT_TRUE(clip.expired());
    // The bundle is still listed as opened, but no clip holds a reference to it any more.
    EXPECT_EQ(AssetBundlesManager::Instance().FindOpenedBundle("audio_sfx.bundle")->RefsCount(), 0);
}

// The rate is the 32 bits after the first header's channel count. Downloaded, it may claim anything up to 2^32 - 1
// frames a second, which would leave the clip a frequency below zero or decode seconds of it into gigabytes.
TEST_F(BuiltPackTest, ASoundWhoseHeaderClaimsARateBeyondAnyRecordingIsRefused)
{
    const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>("Assets/GameData/_audio/sfx/click.ogg");
    ASSERT_TRUE(asset);
    const std::vector<std::uint8_t> file = asset->Resource()->Bytes;
    const auto withRate = [&](std::uint32_t rate) {
        // Each rate is written into a fresh copy, so one patch never builds on another.
        std::vector<std::uint8_t> patched = file;
        for (std::size_t i = 0; i < 4; ++i)
        {
            // The rate is stored lowest byte first, after twelve bytes of the Vorbis header: type
            // 1, name 6, version 4, channels 1. For 44100, or 0xAC44, offsets 12 to 15 receive
            // 0x44, 0xAC, 0 and 0.
            PatchVideoHeader(patched, 12 + i, static_cast<std::uint8_t>(rate >> (8 * i)));
        }
        return AudioClip::FromOgg("click", std::move(patched));
    };
    for (const std::uint32_t rate : {8000U, 44100U, 192000U})
    {
        const auto clip = withRate(rate);
        ASSERT_TRUE(clip) << rate;
        EXPECT_EQ((*clip)->Frequency(), static_cast<int>(rate));
        EXPECT_GT((*clip)->Length(), 0);
    }
    // 192001 is the first rate past the accepted limit. Two billion still fits a signed int, so a
    // check for a negative frequency alone would let it through, while 0xFFFFFFFF would turn into
    // -1.
    for (const std::uint32_t rate : {192001U, 2'000'000'000U, 0xFFFFFFFFU})
    {
        EXPECT_FALSE(withRate(rate)) << rate;
    }
}

class BuiltSoundsTest : public ResourceTest
{
protected:
    BuiltSoundsTest() : ResourceTest("test-content/audio") {}
};

// A damaged setup header may pass the reading of the headers and fail the decoder's own set-up only when the sound is
// first decoded. A long sound is decoded as it plays, so a looping voice reads on, goes back to the start and reads
// again: the sound must end then, and not take the game down. Each bit of the first codebooks is flipped in turn.
TEST_F(BuiltSoundsTest, AStreamedSoundThatFailsToDecodeReadsNothingMore)
{
    const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>("Assets/GameData/_audio/music/low.ogg");
    ASSERT_TRUE(asset);
    // A reference into the asset, which therefore has to stay held until the loops end.
    const std::vector<std::uint8_t>& file = asset->Resource()->Bytes;
    // Byte 5 marks the setup header; the two headers before it carry the same name after a 1 and a
    // 3. The escape ends at "05" because "v" is not a hexadecimal digit.
    constexpr std::string_view Setup = "\x05vorbis";
    const std::size_t setup =
        static_cast<std::size_t>(std::search(file.begin(), file.end(), Setup.begin(), Setup.end()) - file.begin());
    // A search that finds nothing gives the end of the file, which makes the offset equal to the
    // size.
    ASSERT_LT(setup, file.size());

    int failed = 0;
    std::vector<std::int16_t> samples(4096);
    // Starts just past the seven bytes of the signature and covers 48 bytes of 8 bits, which makes
    // 384 damaged files.
    for (std::size_t at = setup + Setup.size(); at < setup + Setup.size() + 48; ++at)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            std::vector<std::uint8_t> damaged = file;
            PatchOggByte(damaged, at, static_cast<std::uint8_t>(damaged[at] ^ (1U << bit)));
            const auto clip = AudioClip::FromOgg("low", std::move(damaged));
            // This damage was already noticed when the headers were read, so there is nothing to
            // decode.
            if (!clip)
            {
                continue;
            }
            ASSERT_TRUE((*clip)->IsStreamed());
            const auto reader = (*clip)->OpenReader();
            const std::size_t first = reader->Read(samples);
            reader->Seek(0);
            const std::size_t again = reader->Read(samples);
            reader->Seek((*clip)->Frames() / 2);
            // Reading nothing at first marks a decoder that could not be set up. Reads after a
            // seek to the start and to the middle must then give nothing either. Flips that still
            // decode are passed over.
            if (first == 0)
            {
                ++failed;
                EXPECT_EQ(again + reader->Read(samples), 0U) << "byte " << at << ", bit " << bit;
            }
        }
    }
    // Without this the test would pass even if no flip ever reached the decoder.
    EXPECT_GT(failed, 0) << "some damage shows only once the sound decodes";
}

TEST_F(BuiltPackTest, ScenesWindowsTemplatesAndTextsAreFoundByName)
{
    AssetBundlesManager& bundles = AssetBundlesManager::Instance();
    const std::string scenePath = bundles.GetScenePathByName("Meadow").value();
    const auto bundle = bundles.LoadSceneBundleAsync(scenePath).Result();
    EXPECT_EQ(bundle->LoadAsset<Template>(scenePath)->Instantiate().Name(), "Meadow");
    // The name is matched without regard to case. The local handle to the bundle does not count as
    // a reference, so the count drops to zero while it is still held.
    bundles.UnloadSceneBundleBySceneName("meadow");
    EXPECT_EQ(bundle->RefsCount(), 0);

    EXPECT_EQ(bundles.FindTemplate("shopwindow")->Instantiate().Name(), "Shop");
    EXPECT_EQ(bundles.FindTemplate("board/cell")->Instantiate().Name(), "Cell");
    // "cell" exists as a template, as the line above shows, but it is not a window.
    EXPECT_FALSE(bundles.TryGetWinTemplatePathByName("cell"));
    // Lines are not trimmed: the space before "second" is part of the string.
    EXPECT_THAT(ResourceHelper::ReadStringsList("Assets/GameData/tips.txt").value(), ElementsAre("first", " second"));
}

using GameContentTest = ResourceTest;

TEST_F(GameContentTest, EveryGroupLoadsAndIsFreed)
{
    using enum ResourceType;
    for (const ResourceType type : {Anim, UISprite, SceneSprite, ParticleSprite, Audio, Video})
    {
        auto* manager = ResManagerProvider::Get(type);
        for (const std::string& key : manager->GetKeys())
        {
            // The unload runs only if the load succeeded, and a failure of either prints the key.
            EXPECT_TRUE(manager->LoadResource(key, this) && manager->UnLoadResource(key, this)) << key;
        }
        EXPECT_THAT(manager->GetLoadedKeys(), testing::IsEmpty());
    }
    // With no keys at all the loops would pass without checking anything, so at least one load
    // must have been logged.
    EXPECT_GT(LogCount("was loaded"), 0);
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
