/*
 * Checks how bundles are opened, shared and closed, and how the video and audio managers keep
 * groups on top of them, using a small package that the fixture writes itself. An asset holds a
 * reference to its bundle, and an open bundle holds one to the bundle it depends on. Asynchronous
 * loads move on as StepUntil or StepFrames runs frames, so what a test does between the call and
 * the stepping happens while the load is under way. Expected errors are declared before the step
 * that logs them.
 */
#include "engine/resources/builtin_assets.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/media/video_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/objects/template.h"
#include "tests/engine/resources/test_package.h"

#include <gmock/gmock.h>

namespace OrvelEngine::ResourceSystem
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using testing::FloatEq;

class BundlesTest : public PackageTest
{
protected:
    BundlesTest()
    {
        // The contents are chosen for their edges: a text with nothing but a line break, a
        // template cut off in the middle of its JSON and a whole one.
        ShipBundle("base.bundle", {{"base.txt", "base"},
                                   {"blank.txt", "\r\n"},
                                   {"cut.template", "{\"name\": "},
                                   {"whole.template", "{\"name\": \"Whole\"}"}});
        // "d" lists the bundles this one depends on, so opening top.bundle opens base.bundle as
        // well.
        ShipBundle("top.bundle", {{"top.txt", "top"}})["d"] = {"base.bundle"};
        // "c" lists the assets of a bundle. The record is sound and leads a search for broken.txt
        // here, and the failure comes only when the bytes are opened as an archive.
        Ship("broken.bundle", Variant::Bundle, "not an archive")["c"] = {"broken.txt"};
        // The list names "missing", which has no file, and "logo" comes in two densities. The
        // video tests rely on both.
        ShipBundle("media.bundle", {{"intro/list.txt", "logo\nmissing\nstory"},
                                    {"intro/logo.ogv.bytes", "small"},
                                    {"intro/logo@2x.ogv.bytes", "large"},
                                    {"intro/story.ogv.bytes", "story"},
                                    {"noise/audiolist.txt", "hiss"},
                                    {"noise/hiss.ogg", "not a sound"}});
        catalogue["ResTypesKeyPaths"]["Video"]["intro"] = "intro/";
        catalogue["ResTypesKeyPaths"]["Audio"]["noise"] = "noise/";
        // Comes last, since the records and key paths above have to be in the catalogue when it is
        // read.
        EXPECT_TRUE(Start());
    }

    static AssetBundlesManager& Bundles() { return AssetBundlesManager::Instance(); }
    static VideoResManager& Videos() { return *ResManagerProvider::GetManager<VideoResManager>(); }

    /// -1 for a bundle that is not open.
    static int RefsOf(const std::string& name)
    {
        // Keeps two states apart: 0 is a bundle that is open but unreferenced, -1 one that has
        // been closed.
        const auto bundle = Bundles().FindOpenedBundle(name);
        return bundle ? bundle->RefsCount() : -1;
    }
};

TEST_F(BundlesTest, ABundleClosesOnlyWhenUnreferencedAndPermitted)
{
    // Each name is a separate veto on closing, and a bundle may close only when none is left.
    Bundles().SetAutoUnloadBundlesFlag("a", false);
    Bundles().SetAutoUnloadBundlesFlag("b", false);
    auto asset = Bundles().LoadResource<TextAsset>("TOP.txt");
    EXPECT_EQ(asset->Resource()->Text(), "top");
    EXPECT_EQ(RefsOf("top.bundle"), 1);
    // This reference belongs to top.bundle, not to the asset, which came from the other bundle.
    EXPECT_EQ(RefsOf("base.bundle"), 1);

    asset->Destroy();
    asset.reset();
    const auto top = Bundles().FindOpenedBundle("top.bundle");
    // Nothing refers to the bundle now, but both vetoes stand, so it refuses to close.
    EXPECT_FALSE(top->Unload());
    // Lifting one of the two vetoes changes nothing: the bundle stays open with a count of 0.
    Bundles().SetAutoUnloadBundlesFlag("a", true);
    EXPECT_EQ(RefsOf("top.bundle"), 0);

    // The last veto goes, and top.bundle closes at once. That frees its reference to base.bundle,
    // which closes with it.
    Bundles().SetAutoUnloadBundlesFlag("b", true);
    EXPECT_EQ(RefsOf("top.bundle"), -1);
    EXPECT_EQ(RefsOf("base.bundle"), -1);
    ExpectError("Bundle 'top.bundle' was destroyed!");
    // A handle kept past the closing cannot bring its bundle back to life. Loading by path opens a
    // new one instead.
    EXPECT_FALSE(top->Load());
    EXPECT_TRUE(Bundles().LoadResource<TextAsset>("top.txt"));
}

TEST_F(BundlesTest, OverlappingLoadsShareOneBundle)
{
    const auto first = Bundles().LoadResourceAsync<TextAsset>("top.txt");
    const auto second = Bundles().LoadResourceAsync<TextAsset>("top.txt");
    auto abandoned = Bundles().LoadResourceAsync<TextAsset>("top.txt");
    // Loaded at once while three other loads of the same bundle are still under way.
    const auto atOnce = Bundles().LoadResource<TextAsset>("top.txt");
    abandoned.Stop();
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_EQ(second.Result()->Resource()->Text(), "top");
    // The three are first, second and atOnce; the stopped load leaves no reference behind. The
    // base bundle counts 1 because one bundle depends on it, however many assets were taken.
    EXPECT_EQ(RefsOf("top.bundle"), 3);
    EXPECT_EQ(RefsOf("base.bundle"), 1);
}

TEST_F(BundlesTest, HandlesAndLoadsSurviveTheManager)
{
    const auto held = Bundles().LoadResource<TextAsset>("base.txt");
    const auto pending = Bundles().LoadResourceAsync<TextAsset>("top.txt");
    Bundles().UnloadAllOpenedBundles();
    AssetBundlesManager::Destroy();
    // Gives the pending load frames to run in after its manager is gone. It must end with no
    // result, while the asset loaded earlier keeps its text.
    StepFrames(2);
    EXPECT_FALSE(pending.Result());
    EXPECT_EQ(held->Resource()->Text(), "base");
}

TEST_F(BundlesTest, MissingAndDamagedAssetsGiveNothing)
{
    EXPECT_FALSE(Bundles().LoadResource<TextAsset>("unlisted.txt"));
    // A file with only a line break holds no strings, and that counts as a failure, not as an
    // empty list.
    EXPECT_FALSE(ResourceHelper::ReadStringsList("blank.txt", false));

    // One damaged archive is reported at three levels: by the zip reader, by the bundle and by the
    // string list that needed it.
    ExpectError("Can't create reader from store zip file");
    ExpectError("Can't load asset bundle at path");
    ExpectError("Can't read string list from asset \"broken.txt\".");
    const auto lines = ResourceHelper::ReadStringAsync("broken.txt");
    ASSERT_TRUE(StepUntil([&] { return lines.IsDone(); }));
    EXPECT_FALSE(lines.Result());
    // A bundle that failed to open is not left among the opened ones.
    EXPECT_EQ(RefsOf("broken.bundle"), -1);

    ExpectError("Asset 'noise/hiss.ogg' of bundle 'media.bundle' is not a sound");
    ExpectError("AudioResManager: Can't load asset \"hiss\"");
    ExpectError("AudioResManager: Can't load resource by key \"noise\"");
    ExpectError("ManagedAssetBundle: Asset 'cut.template' of bundle 'base.bundle' is not a template");
    AllowError("Template 'cut' is not a JSON object");
    EXPECT_FALSE(Bundles().LoadResource<Template>("cut.template"));

    auto* sounds = ResManagerProvider::Get<IAudioResource>();
    EXPECT_FALSE(sounds->LoadResource("noise", this));
    // A failed load leaves no trace of its recipient. The lookups by sound and by group and the
    // unload below therefore fail too, each with a message of its own.
    EXPECT_FALSE(sounds->HasResource("noise"));

    ExpectError("AudioResManager: Audio \"noise:hiss\" isn't found");
    EXPECT_FALSE(sounds->GetResource("noise:hiss"));
    ExpectError("AudioResManager: Audio group \"noise\" isn't found");
    EXPECT_FALSE(ResManagerProvider::Get<IAudioResourceGroup>()->GetResource("noise"));
    ExpectError("AudioResManager: Resource \"noise\" is not exists.");
    EXPECT_FALSE(sounds->UnLoadResource("noise", this));
}

TEST_F(BundlesTest, ADamagedSoundLoadedOverFramesGivesNothing)
{
    // Its stream is read on a worker, and the failure is told on the main thread as for a load at once.
    ExpectError("Asset 'noise/hiss.ogg' of bundle 'media.bundle' is not a sound");
    // Loaded over frames, the sound is named by its path; the load at once in the test above names
    // it "hiss".
    ExpectError("AudioResManager: Can't load asset \"noise/hiss.ogg\"");
    ExpectError("AudioResManager: Can't load resource by key \"noise\"");
    auto* sounds = ResManagerProvider::Get<IAudioResource>();
    const auto load = sounds->LoadResourceAsync("noise", this);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_FALSE(sounds->HasResource("noise"));
}

TEST_F(BundlesTest, ATemplateLoadedOverFramesIsParsedAsideOnceAndKept)
{
    // The text only serves to find the bundle, which holds the templates too.
    const auto bundle = Bundles().LoadBundleByAssetPath("base.txt");
    const auto whole = bundle->LoadAssetAsync<Template>("whole.template");
    // A first load over frames is never finished on return, since the parsing is done aside.
    EXPECT_FALSE(whole.IsDone());
    ASSERT_TRUE(StepUntil([&] { return whole.IsDone(); }));
    ASSERT_TRUE(whole.Result());
    EXPECT_EQ(whole.Result()->RootName(), "Whole");
    // Kept, it comes at once, from an asynchronous load as from a load at once.
    const auto again = bundle->LoadAssetAsync<Template>("whole.template");
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), whole.Result());
    EXPECT_EQ(bundle->LoadAsset<Template>("whole.template"), whole.Result());

    ExpectError("ManagedAssetBundle: Asset 'cut.template' of bundle 'base.bundle' is not a template");
    AllowError("Template 'cut' is not a JSON object");
    const auto cut = bundle->LoadAssetAsync<Template>("cut.template");
    ASSERT_TRUE(StepUntil([&] { return cut.IsDone(); }));
    EXPECT_FALSE(cut.Result());
}

TEST_F(BundlesTest, AVideoGroupPrefersDenseFilesAndReportsProgress)
{
    std::vector<float> progress;
    Videos().Events().OnLoadingProgress.AddListener(
        [log = &progress](ResourceType, const std::string&, float share) { log->push_back(share); });
    const auto load = Videos().LoadResourceAsync("intro", "a");
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    // The files share 0.9 of the progress and the finished group brings it to 1. With three names
    // in the list each is worth 0.3, and the one without a file counts as well.
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.9f), 1));
    const auto group = ResManagerProvider::Get<IVideoResourceGroup>()->GetResource("INTRO");
    // The name without a file is left out, and the rest of the group still loads.
    EXPECT_EQ(group->ToString(), "logo, story");

    const auto logo = Videos().GetResource("intro:logo");
    // Read only as it plays, from the densest file.
    ASSERT_TRUE(logo->File());
    std::vector<std::uint8_t> bytes(16);
    EXPECT_EQ(logo->File()->Open()->Read(bytes), 5u);
    EXPECT_THAT(std::span(bytes).first(5), testing::ElementsAreArray(BytesOf("large")));
    // The figure follows the file chosen: 2 for the "@2x" one, and 1 for the story, which has no
    // denser file.
    EXPECT_EQ(logo->Ppu(), 2);
    EXPECT_EQ(group->Items().front(), logo);
    EXPECT_EQ(Videos().GetResource("intro:story")->Ppu(), 1);
    // Loaded videos hold no reference to the bundle, although their bytes are still read from it
    // when they play.
    EXPECT_EQ(RefsOf("media.bundle"), 0);

    // The last argument forces a reload. The old group is emptied even for those who hold it, and
    // the new one belongs to "b" alone, so "a" is no longer a recipient.
    EXPECT_TRUE(Videos().LoadResource("intro", "b", true));
    EXPECT_FALSE(logo->File());
    EXPECT_TRUE(group->Items().empty());
    EXPECT_FALSE(Videos().HasResource("intro", "a"));
}

TEST_F(BundlesTest, AGroupLetGoOfWhileItLoadsIsNotKeptForItsRecipient)
{
    // Each waits for its bundle.
    const auto leaving = Videos().LoadResourceAsync("intro:logo", "a");
    const auto staying = Videos().LoadResourceAsync("intro:logo", "b");
    const auto forced = Videos().LoadResourceAsync("intro:story", "c");
    // All three have to be under way still, or the unloads below would meet finished groups and
    // test something else.
    ASSERT_FALSE(leaving.IsDone() || staying.IsDone() || forced.IsDone());
    // Withdraws "a" alone. The load of the same key for "b" goes on and is kept.
    EXPECT_TRUE(Videos().UnLoadResource("INTRO:LOGO", "a"));
    // Forced, it needs no recipient and withdraws the load that "c" asked for.
    EXPECT_TRUE(Videos().UnLoadResource("intro:story", nullptr, true));
    ASSERT_TRUE(StepUntil([&] { return leaving.IsDone() && staying.IsDone() && forced.IsDone(); }));

    EXPECT_THAT(Videos().GetLoadedKeys(), ElementsAre("intro:logo"));
    EXPECT_TRUE(Videos().HasResource("intro:logo", "b"));
    EXPECT_FALSE(Videos().HasResource("intro:logo", "a"));
    EXPECT_TRUE(Videos().UnLoadResource("intro:logo", "b"));
    EXPECT_THAT(Videos().GetLoadedKeys(), testing::IsEmpty());
}

TEST_F(BundlesTest, AGroupIsLoadedWholeOrByFileButNeverBoth)
{
    // This one is still waiting for its bundle when the whole group arrives.
    const auto overtaken = Videos().LoadResourceAsync("intro:logo", "a");
    ASSERT_TRUE(Videos().LoadResource("intro", "b"));
    ExpectError("VideoResManager: Can't create a new group \"intro:logo\". Video group \"intro\" exists.");
    // The single file comes after the whole group is in place, so it is refused when it finishes,
    // not when it was asked for.
    ASSERT_TRUE(StepUntil([&] { return overtaken.IsDone(); }));
    EXPECT_THAT(Videos().GetLoadedKeys(), ElementsAre("intro"));

    // Clears the whole group, so that the same clash can be tried the other way round.
    EXPECT_TRUE(Videos().UnLoadAllResources("b"));
    ASSERT_TRUE(Videos().LoadResource("intro:logo", "a"));
    ExpectError("VideoResManager: Video group \"intro:logo\" isn't found");
    // A file loaded on its own is not a group, so the group lookup does not find it.
    EXPECT_FALSE(ResManagerProvider::Get<IVideoResourceGroup>(ResourceType::Video)->GetResource("intro:logo"));
    ExpectError("Can't create a new group \"intro\". Video group \"intro:logo\" exists.");
    EXPECT_FALSE(Videos().LoadResource("intro", "b"));
    ExpectError("VideoResManager: Resource \"intro\" not exists.");
    EXPECT_FALSE(Videos().UnLoadResource("intro", "b"));
}

TEST_F(BundlesTest, BuiltinAssetsAreFoundWithoutTheirExtensions)
{
    WriteContent(
        "builtin.bundle",
        Zip({{"schema/002.txt", "é"}, {"schema/001.txt", ""}, {"schema2/a.scene", "{}"}, {"schema2/b.scene", "{"}}));
    // Forgets what was read before, so that the next lookup opens the bundle just written.
    BuiltinAssets::Reset();
    EXPECT_EQ(BuiltinAssets::LoadText("Schema/002"), "é");
    // The name has to match in full up to the extension; being the start of two names is not
    // enough.
    EXPECT_FALSE(BuiltinAssets::LoadText("schema/00"));
    EXPECT_TRUE(BuiltinAssets::LoadTemplate("schema2/a"));
    AllowError("Template 'schema2/b' is not a JSON object");
    ExpectError("BuiltinAssets: Asset 'schema2/b' of bundle 'builtin.bundle' is not a template");
    EXPECT_FALSE(BuiltinAssets::LoadTemplate("schema2/b"));
    // The folder is matched as a whole, which keeps "schema2" out. The names come sorted, although
    // 002 was written first, and the empty file is listed too.
    EXPECT_THAT(BuiltinAssets::List("schema"), ElementsAre("schema/001.txt", "schema/002.txt"));
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
