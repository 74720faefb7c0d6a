/*
 * Exercises sprite loading, lookup and release on small packs that the tests build themselves. A
 * test usually ships its packs, calls Start, then loads by key through the UI sprite manager and
 * inspects the group it gets back. Two listeners in the fixture record progress figures and
 * announced resources in shared vectors, which tests read or clear between loads. Errors are
 * expected before the call that logs them. Asynchronous loads advance as a test steps frames, so
 * frame counts are part of what is checked. Several tests end by checking that no pack is still
 * open.
 */
#include "engine/core/container.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/resources/graphics/layout_data_manager.h"
#include "engine/resources/graphics/sprite_list.h"
#include "engine/resources/graphics/text_sprite_asset.h"
#include "engine/resources/loading/resource_task_async_loader.h"
#include "engine/resources/ref_counter.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/graphics/material.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/objects/component.h"
#include "tests/engine/resources/test_package.h"
#include "tests/support/heap_count.h"

#include <gmock/gmock.h>

#include <tuple>

namespace OrvelEngine::ResourceSystem
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

// Being an Object lets a test pass `this` both as the owner of an event listener and as the
// recipient whose reference keeps a resource loaded.
class GraphicsTest : public PackageTest, public virtual Object
{
protected:
    /// "hud" has two atlases of one sprite each.
    GraphicsTest()
    {
        // A sprite list pairs with the picture of the same stem, and may end in .txt or .sprites.
        // Two atlases make each one worth half of the group's progress, which is where the 0.5 in
        // later tests comes from.
        ShipAtlases("hud", {{"atlas_0.txt", "a {Rect=0 0 4 4}"},
                            {"atlas_0.png", Png(8, 8)},
                            {"atlas_1.sprites", "b {Rect=0 0 4 4}"},
                            {"atlas_1.png", Png(8, 8)}});
        // Added before a test can add a listener of its own. Tests whose listeners load or unload
        // from inside a report rely on the figure being in `progress` by the time they run.
        manager.Events().OnLoadingProgress.AddListener(
            this, [this](ResourceType, const std::string&, float share) { progress.push_back(share); });
        manager.Events().OnResourceLoaded.AddListener(this, [this](IResource* loaded) { announced.push_back(loaded); });
    }

    IResManager<IGraphGroupResource>& manager = *ResManagerProvider::Get<IGraphGroupResource>(ResourceType::UISprite);
    std::vector<float> progress;
    // Held for comparing identities; nothing here keeps the resources alive, so an entry may
    // dangle once its group is unloaded.
    std::vector<IResource*> announced;
};

// A recipient is either an object or a text. Objects count as the same by identity, which outlasts
// a reused address, while texts count as the same when their characters match.
TEST_F(GraphicsTest, RecipientsAreToldApartByIdentityAndTextsByValue)
{
    RefCounter refs;
    std::optional<Object> object;
    // The recipient is taken from the first object. The next emplace destroys that object and
    // builds another in the same storage, so the two share an address and only a separate identity
    // can tell them apart.
    const Recipient gone(&object.emplace());
    EXPECT_TRUE(refs.AddReference(gone));
    EXPECT_TRUE(refs.AddReference(&object.emplace())) << "another object at the same address";
    // The reference can be given back after its object has died, and doing so leaves the second
    // object's reference in place.
    EXPECT_TRUE(refs.RemoveReference(gone));

    EXPECT_TRUE(refs.AddReference(this));
    // Object is a virtual base, so the pointer to the fixture and the pointer to its Object part
    // may differ in address. Both must still name one recipient.
    EXPECT_TRUE(refs.HasReference(static_cast<const Object*>(this)));
    EXPECT_TRUE(refs.AddReference("hud"));
    ExpectError("The recipient \"hud\" already has a reference.");
    EXPECT_FALSE(refs.AddReference(std::string("hud")));
    ExpectError("The recipient is null.");
    EXPECT_FALSE(refs.AddReference(nullptr));
    // What remains is the second object, the fixture and the text "hud"; the duplicate text and
    // the null added nothing.
    EXPECT_EQ(refs.Count(), 3);
}

TEST_F(GraphicsTest, ParsesSpriteLines)
{
    const Texture texture(256, 256);
    const auto parse = [&](const char* line) { return GraphResourceHelper::ParseSpriteListString(line, texture); };

    // Rect counts rows from the top and PositionInTexture from the bottom: 256 - 0 - 20 = 236.
    EXPECT_EQ(parse("a {Rect=3 0 10 20}")->PositionInTexture, Vector2(3, 236));
    // 250 + 10 passes the right edge at 256, yet the line parses. The overhang comes to light
    // later, when the sprite is created, as 'wide' shows in the test of damaged groups.
    EXPECT_EQ(parse("a {Rect=250 0 10 20}")->SizeOriginal, Vector2(10, 20));
    // Size replaces the extent given by Rect, here 64 by 48 instead of 32 by 32, and may stand
    // before or after it.
    EXPECT_EQ(parse("a {Size=64 48; Rect=0 0 32 32}")->SizeOriginal, Vector2(64, 48));
    EXPECT_FALSE(parse("a {Rect=0 0 32 32; Size=64 48}")->Tiled);

    ExpectError("Wrong sprite data for sprite 'a'");
    // The last three lines are well formed but out of bounds. 256 starts beyond the last column,
    // 250 + 10 leaves a bottom of 256 - 260 = -4, and 2147483647 + 2147483647 doesn't fit a 32-bit
    // int, so the bounds check must not be fooled by a wrapped sum.
    for (const char* line : {"a", " {Rect=0 0 1 1}", "a Rect=0 0 1 1}", "a {Rect=0 0 1}", "a {Rect=0 0 1 1",
                             "a {Rect=0 x 1 1}", "a {Rect=0 0 1 1; Size=1 y}", "a {Rect=256 0 1 1}",
                             "a {Rect=0 250 10 10}", "a {Rect=0 2147483647 1 2147483647}"})
    {
        EXPECT_FALSE(parse(line)) << line;
    }
}

// Layout positions are divided by the scale passed last, names are lowercased, and a later line
// for the same name wins.
TEST_F(GraphicsTest, SkipsLayoutLinesThatDoNotParse)
{
    const std::vector<std::string> lines = {"a {Position=2 2}", "b {Position=x 1}", "c {Size=1 1}",
                                            "A {Other=1; Position=-10 20; More}"};
    // "A" becomes "a" and -10 20 divided by 2 gives -5 10, replacing the 1 1 of the first line.
    // The unknown entries Other and More are passed over.
    EXPECT_THAT(LayoutDataManager::GetLayoutDataFromStrings("hud", lines, 2),
                ElementsAre(std::pair<const std::string, Vector2>("a", {-5, 10})));
    // One message is for "b", whose number is unreadable, and one for "c", which has no Position.
    EXPECT_EQ(LogCount("Can't parse layout data string"), 2);
}

// A load succeeds as long as one sprite comes out of it. How far damage spreads depends on its
// kind: a sprite that can't be created costs itself, an unreadable line ends its atlas's list, and
// a missing or undecodable picture costs that atlas.
TEST_F(GraphicsTest, DamageInAGroupCostsOnlyWhatIsDamaged)
{
    // 'wide' reaches column 6 + 4 = 10 of a texture 8 wide and is skipped, while reading goes on
    // to 'bad'. That line doesn't parse, so the sound 'late' after it is lost too, though 'good'
    // before it is kept.
    ShipAtlases("worn", {{"0.txt", "good {Rect=0 0 4 4}\nwide {Rect=6 0 4 4}\nbad {Rect=0 x 4 4}\nlate {Rect=0 0 4 4}"},
                         {"0.png", Png(8, 8)},
                         {"1.txt", "untextured {Rect=0 0 4 4}"},
                         {"2.txt", "undecoded {Rect=0 0 4 4}"},
                         {"2.png", "junk"}});
    ASSERT_TRUE(Start());
    ExpectError("LoadedSprite: Can't create sprite 'wide'. Exception: The sprite's rectangle lies outside its texture "
                "(atlas 'worn_png@2x.zip:0.png')!");
    ExpectError("Can't parse sprite data for sprite 'bad' in atlas 'worn_png@2x.zip:0.png'");
    ExpectError("Can't read texture data from: 'assets/assetpack/worn_png@2x.zip/1.png'!");
    ExpectError("Can't load image from data: 'assets/assetpack/worn_png@2x.zip/2.png'!");
    ASSERT_TRUE(manager.LoadResource("worn", this));
    EXPECT_THAT(manager.GetResource("worn")->LoadedSprites(), ElementsAre(testing::Key("good")));
}

TEST_F(GraphicsTest, ADamagedPictureIsNamedByItsPackAndFile)
{
    // A board's item is a single sprite; a group's atlas may bring its alpha apart.
    ShipAtlases("flowers", {{"rose.sprites", "rose {Rect=0 0 4 4}"}, {"rose.png", "\x89PNG damaged"}});
    // The two pictures differ in the last argument alone, and the alpha's value of 31 is what gets
    // its header refused.
    ShipAtlases("sea", {{"0.txt", "wave {Rect=0 0 4 4}"}, {"0.etc", Pvr(6, 8, 32)}, {"0_alpha.etc", Pvr(6, 8, 31)}},
                "etc");
    ASSERT_TRUE(Start());

    ExpectError("AbstractReader: Can't load image from data: 'assets/assetpack/flowers_png@2x.zip/rose.png'!");
    ExpectError("Nothing was loaded for resource 'flowers:rose'");
    auto* sprites = ResManagerProvider::GetManager<IGraphSpriteResManager>();
    // The mixed-case key is lowercased before use, as the expected 'flowers:rose' shows. With its
    // one picture unreadable the sprite has nothing to offer, so this load fails as a whole.
    EXPECT_FALSE(sprites->LoadResource("Flowers:Rose", this));

    ExpectError("AbstractReader: Wrong pvr header for texture: 'assets/assetpack/sea_etc@2x.zip/0_alpha.etc'!");
    ASSERT_TRUE(manager.LoadResource("sea", this));
    // The group loads in spite of the refused alpha. Its sprite is drawn from the colour picture
    // alone, so the keyword that makes the shader sample a separate alpha has to stay off.
    EXPECT_FALSE(
        manager.GetResource("sea")->GetLoadedSprite("wave")->UiMaterial->IsKeywordEnabled("SEPARATE_ALPHA_ENABLED"));
    // No message may describe the picture merely as bytes; each has to carry the pack and file.
    EXPECT_EQ(LogCount("from bytes"), 0);
}

TEST_F(GraphicsTest, ALowerDisplayReadsTheHalvedCopyOfDoubleDensityArtInPlaceOfTheWhole)
{
    ShipAtlases("paint", {{"0.txt", "wide {Rect=0 0 128 64}"},
                          {"0.png", Png(128, 64)},
                          {"0.half.png", Png(64, 32)},
                          {"1.txt", "worn {Rect=0 0 4 4}"},
                          {"1.png", Png(128, 64)},
                          {"1.half.png", "junk"}});
    ASSERT_TRUE(Start());
    // The whole 1.png is sound, so this error shows that the copy was the file read. 'worn' is
    // then missing because there is no falling back to 1.png.
    ExpectError("Can't load image from data: 'assets/assetpack/paint_png@2x.zip/1.half.png'!");
    ASSERT_TRUE(manager.LoadResource("paint", this));
    const auto wide = manager.GetResource("paint")->GetLoadedSprite("wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Sprite->GetTexture()->Width(), 128) << "the copy stands for a texture of the whole's size";
    EXPECT_EQ(wide->Sprite->GetTexture()->Name(), "paint_png@2x.zip:0.png");
    EXPECT_FALSE(manager.GetResource("paint")->TryGetLoadedSprite("worn"));
}

// Width and Height describe the whole picture, StoredWidth and StoredHeight the texels actually
// held. Growing the picture changes the second pair inside the same texture object.
TEST_F(GraphicsTest, DoubleDensityArtIsHeldForThePictureAndReadFinerWhenThePictureGrows)
{
    // A window of 960 rows on a display of 1200: art whose whole size has a texel a pixel at 2880 is held at a third.
    Screen::SetDisplayHeight(1200);
    struct Restored
    {
        // Screen's settings are static and outlive the test. A destructor puts them back even when
        // an ASSERT leaves the function early.
        ~Restored()
        {
            Screen::SetDisplayHeight(0);
            Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        }
    } restored;
    // 'wide' has a halved copy and 'tall' has none, so both sources must end up at the same
    // density.
    ShipAtlases("paint", {{"0.txt", "wide {Rect=0 0 192 96}"},
                          {"0.png", Png(192, 96)},
                          {"0.half.png", Png(96, 48)},
                          {"1.txt", "tall {Rect=0 0 96 192}"},
                          {"1.png", Png(96, 192)}});
    ShipAtlases("ink", {{"0.txt", "drop {Rect=0 0 192 96}"}, {"0.png", Png(192, 96)}, {"0.half.png", Png(96, 48)}});
    ASSERT_TRUE(Start());
    ASSERT_TRUE(manager.LoadResource("paint", this));
    // 'ink' goes through the asynchronous path and 'paint' through the synchronous one; the sizes
    // they end at must agree.
    const auto load = manager.LoadResourceAsync("ink", this);
    StepFrames(10);
    ASSERT_TRUE(load.IsDone());
    const auto texture = [this](const char* group, const char* sprite) {
        return manager.GetResource(group)->GetLoadedSprite(sprite)->Sprite->GetTexture();
    };
    const std::shared_ptr<Texture> wide = texture("paint", "wide");
    const std::shared_ptr<Texture> tall = texture("paint", "tall");
    const std::shared_ptr<Texture> drop = texture("ink", "drop");
    // 2880 / 960 = 3, so 192 by 96 is held as 64 by 32. That is below even the halved copy's 96 by
    // 48.
    for (const auto& [held, width, height] : {std::tuple{wide, 64, 32}, {tall, 32, 64}, {drop, 64, 32}})
    {
        EXPECT_EQ(held->StoredWidth(), width) << held->Name();
        EXPECT_EQ(held->StoredHeight(), height) << held->Name();
        EXPECT_EQ(held->Width(), width * 3) << "the texture stands for the whole picture";
    }

    // Maximised, the window shows a taller picture: the art is read again for the tallest it can be, once.
    EXPECT_FALSE(Screen::ShowPictureOfHeight(960));
    // Answers true when the art in hand is too coarse for the new height. 960 is what it was read
    // for, so the call before this one answers false.
    EXPECT_TRUE(Screen::ShowPictureOfHeight(1100));
    Texture::HoldFinerEverywhere();
    // The art is read for the display's full 1200 rows, not for the 1100 shown: 192 * 1200 / 2880
    // = 80 and 96 * 1200 / 2880 = 40.
    for (const auto& [held, width, height] : {std::tuple{wide, 80, 40}, {tall, 40, 80}, {drop, 80, 40}})
    {
        EXPECT_EQ(held->StoredWidth(), width) << held->Name();
        EXPECT_EQ(held->StoredHeight(), height) << held->Name();
    }
    EXPECT_EQ(texture("paint", "wide"), wide) << "the sprites keep their texture";
    // The earlier reading already covers 1200, so growing further needs no second one. The three
    // pictures in the log are 'wide', 'tall' and 'drop'.
    EXPECT_FALSE(Screen::ShowPictureOfHeight(1200));
    EXPECT_EQ(LogCount("Read 3 pictures again"), 1);
    EXPECT_EQ(LogCount("Can't read the picture again"), 0);
}

// AtlasPicturesAhead decodes the pictures of coming tasks, and a later load takes them from it.
// The test loads 'paint' once without it and once with it, and compares snapshots of the textures.
TEST_F(GraphicsTest, PicturesDecodedAheadMakeTheSameTexturesAndAreTakenOnce)
{
    // Half see-through, so that the texture's record of where it is opaque tells the pictures apart.
    const auto picture = [](int width, int height) {
        Bitmap bitmap(width, height, {200, 120, 40, 255});
        for (int y = 0; y < height; ++y)
        {
            // Clears the left half of each row, columns 0 to 63 of 128, so the opaque part is the
            // right half.
            std::fill_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width / 2, Color32{0, 0, 0, 0});
        }
        const auto bytes = EncodePng(bitmap);
        // Built from a range because PNG data holds zero bytes, at which a conversion from a C
        // string would stop.
        return std::string(bytes.begin(), bytes.end());
    };
    // Held at a third, as in a window of 960 rows on a display of 1200: the halved copy is reduced where it is decoded.
    Screen::SetDisplayHeight(1200);
    struct Restored
    {
        ~Restored() { Screen::SetDisplayHeight(0); }
    } restored;
    ShipAtlases("paint", {{"0.txt", "wide {Rect=0 0 128 64}"},
                          {"0.png", picture(128, 64)},
                          {"0.half.png", picture(64, 32)},
                          {"1.txt", "worn {Rect=0 0 4 4}"},
                          {"1.png", "junk"},
                          {"2.txt", "tall {Rect=0 0 64 128}"},
                          {"2.png", picture(64, 128)}});
    ASSERT_TRUE(Start());
    // A copy of plain values that holds no texture. It can therefore outlive the unload between
    // the two loads without keeping the first texture alive.
    struct Made
    {
        int width, height, storedWidth, storedHeight;
        bool opaque;
        Rect opaqueRect;
        FilterMode filter;
        std::string name;
        bool operator==(const Made&) const = default;
    };
    const auto made = [&](const std::string& sprite) {
        const auto texture = manager.GetResource("paint")->GetLoadedSprite(sprite)->Sprite->GetTexture();
        return Made{texture->Width(),        texture->Height(),   texture->StoredWidth(),
                    texture->StoredHeight(), texture->IsOpaque(), texture->OpaqueRectWithin({0, 0, 1, 1}),
                    texture->Filter(),       texture->Name()};
    };
    const std::vector<ResourceLoadTask> tasks{{ResourceType::UISprite, "paint", this},
                                              {ResourceType::UISprite, "hud", this}};

    ExpectError("Can't load image from data: 'assets/assetpack/paint_png@2x.zip/1.png'!");
    ASSERT_TRUE(manager.LoadResource("paint", this));
    const Made wide = made("wide");
    const Made tall = made("tall");
    EXPECT_LT(wide.storedWidth, 64) << "held smaller than its halved copy";
    {
        // A key that is there already is not decoded again.
        const AtlasPicturesAhead pictures(tasks);
        // 'paint' is loaded at this point, so its three pictures are left out and the count is 0 +
        // 2.
        EXPECT_EQ(pictures.Waiting(), 2u) << "only the fixture's two atlases of 'hud'";
    }
    // Without this the key would still be there, and the next holder would skip 'paint' again.
    manager.UnLoadResource("paint", this);

    {
        const AtlasPicturesAhead pictures(tasks);
        // Three pictures of 'paint' and two of 'hud'. The junk one counts as well, since it waits
        // for the load to take it and report it.
        EXPECT_EQ(pictures.Waiting(), 5u);
        // The second holder is a temporary and dies within this line; what the first one holds is
        // unaffected, as the later count of 2 shows.
        EXPECT_EQ(AtlasPicturesAhead(tasks).Waiting(), 0u) << "what a living holder decodes is not decoded twice";
        // The picture that does not decode is still reported by the load, once, as before.
        ExpectError("Can't load image from data: 'assets/assetpack/paint_png@2x.zip/1.png'!");
        ASSERT_TRUE(manager.LoadResource("paint", this));
        // 5 - 3 = 2: the junk picture was taken along with the two good ones.
        EXPECT_EQ(pictures.Waiting(), 2u) << "the load took its three pictures";
        EXPECT_EQ(made("wide"), wide);
        EXPECT_EQ(made("tall"), tall);
        EXPECT_FALSE(manager.GetResource("paint")->TryGetLoadedSprite("worn"));
    }
    // One message from each of the two loads. Decoding ahead adds none of its own, which would
    // make it three.
    EXPECT_EQ(LogCount("paint_png@2x.zip/1.png"), 2);
    manager.UnLoadResource("paint", this);
    // What was not taken was dropped, with the packs it held open.
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
    // 'hud' was decoded ahead but dropped untaken, and must still load in the ordinary way.
    ASSERT_TRUE(manager.LoadResource("hud", this));
    EXPECT_TRUE(manager.GetResource("hud")->GetLoadedSprite("b"));
}

// The two managers word their messages differently, so each text is checked in full.
TEST_F(GraphicsTest, ManagersNameWhatTheyCannotFindOrUnload)
{
    ASSERT_TRUE(Start());
    auto* sprites = ResManagerProvider::GetManager<IGraphSpriteResManager>();
    ExpectError("GraphUiResManager: Resource \"menu\" is not found!");
    EXPECT_FALSE(manager.GetResource("menu"));
    ExpectError("GraphSpriteResManager: Resource 'items:gem' is not found!");
    EXPECT_FALSE(sprites->GetResource("items:gem"));

    // Warnings, which only a caller that asks for the log gets.
    EXPECT_FALSE(manager.UnLoadResource("menu", this, false, false));
    EXPECT_EQ(LogCount("not loaded"), 0);
    // The same call as before but with logging left on. A count of exactly 1 below therefore also
    // proves that the quiet call logged nothing.
    EXPECT_FALSE(manager.UnLoadResource("menu", this));
    EXPECT_FALSE(sprites->UnLoadResource("items:gem", this));
    // Unloading by group wants a bare group name. A key with a sprite part is turned down for its
    // form, with a message different from that for a group that isn't loaded.
    EXPECT_FALSE(sprites->UnLoadResourceByGroup("items:gem", this));
    EXPECT_FALSE(sprites->UnLoadResourceByGroup("items", this));
    for (const char* line : {"GraphUiResManager: Can't unload sprites group 'menu'. Sprites group is not loaded!",
                             "GraphSpriteResManager: Can't unload sprite 'items:gem'. Sprite is not loaded!",
                             "GraphSpriteResManager: Sprite group name 'items:gem' is wrong!",
                             "GraphSpriteResManager: Can't unload sprite group 'items'. Sprite group is not loaded!"})
    {
        EXPECT_EQ(LogCount(line), 1) << line;
    }
}

// Loading, lookup, reference checks and unloading must all reduce "hud:" to "hud". If one of them
// didn't, the group would be kept under a key that the others miss.
TEST_F(GraphicsTest, AKeyWithAnEmptyNameIsFoundAndFreedAsItsGroup)
{
    // Such a key names its group alone, and so is kept under the group's key.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(manager.LoadResource("hud:", this));
    ASSERT_TRUE(manager.GetResource("hud:"));
    EXPECT_EQ(manager.GetResource("hud:"), manager.GetResource("hud"));
    EXPECT_TRUE(manager.HasResource("hud:", this));
    EXPECT_TRUE(manager.UnLoadResource("hud:", this));
    EXPECT_THAT(manager.GetLoadedKeys(), IsEmpty());
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

TEST_F(GraphicsTest, ALoadedGroupIsFoundWithoutTakingFromTheHeap)
{
    // As a sprite set on every step of an animation looks it up, under a key too long to be held in place.
    const std::string key = "event_boardgame_ms";
    // Joined before counting starts, because building this string allocates by itself.
    const std::string emptyName = key + ":";
    ShipAtlases(key, {{"atlas_0.txt", "token_3 {Rect=0 0 4 4}"}, {"atlas_0.png", Png(8, 8)}});
    ASSERT_TRUE(Start());
    ASSERT_TRUE(manager.LoadResource(key, this));
    const std::int64_t before = HeapAllocations();
    // The results are gathered in one bool and checked after the count is read, so that
    // allocations made by the test macros stay out of the measured span.
    const bool found = manager.GetResource(key) && manager.GetResource(emptyName) && manager.HasResource(key, this);
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_TRUE(found);
    EXPECT_TRUE(manager.UnLoadResource(key, this));
}

// Four ways to fail: no sprite fits its texture (6 + 4 > 8), the pack has no atlas, the borders
// file is broken JSON beside sound atlases, and no pack exists. Each is tried synchronously and
// then asynchronously, and must leave no key, announcement or open pack.
TEST_F(GraphicsTest, AFailedLoadLeavesNothingBehind)
{
    ShipAtlases("empty", {{"0.txt", "wide {Rect=6 0 4 4}"}, {"0.png", Png(8, 8)}});
    ShipAtlases("bare", {{"readme.md", ""}});
    Ship("hud.zip", Variant::Zip, Zip({{"borders.json", "{\"a\": "}}));
    ASSERT_TRUE(Start());
    ExpectError("Can't create sprite 'wide'");
    ExpectError("Nothing was loaded for resource");
    ExpectError("Can't read the borders of resource 'hud' from 'assets/assetpack/hud.zip/borders.json': ");
    ExpectError("Can't determine appropriate graph profile for resource 'UISprite:unknown'");

    for (const char* key : {"empty", "bare", "hud", "unknown"})
    {
        EXPECT_FALSE(manager.LoadResource(key, this)) << key;
        const auto load = manager.LoadResourceAsync(key, this);
        ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
        // Takes the figures gathered for this key and empties the vector for the next. A failed
        // load still ends at 1, so that someone waiting on the figure isn't left short of it.
        EXPECT_EQ(std::exchange(progress, {}).back(), 1);
    }
    EXPECT_THAT(announced, IsEmpty());
    EXPECT_THAT(manager.GetLoadedKeys(), IsEmpty());
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

// An .etc picture is joined by a second one with the suffix _alpha. A {Wrap} line at the head of
// the list applies to both textures.
TEST_F(GraphicsTest, EtcAtlasesBringTheirAlphaAndMayWrap)
{
    ShipAtlases(
        "sea",
        {{"0.txt", "{Wrap}\nwave {Rect=0 0 4 8; Size=8 8}"}, {"0.etc", Pvr(6, 8, 32)}, {"0_alpha.etc", Pvr(6, 8, 32)}},
        "etc");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(manager.LoadResource("sea", this));
    const auto wave = manager.GetResource("sea")->GetLoadedSprite("wave");
    // The sprite's size comes from Size=8 8, halved by the pack's @2x density to 4 by 4. The Rect
    // of 4 by 8 would have given 2 by 4.
    EXPECT_EQ(wave->Sprite->Size(), Vector2(4, 4));
    EXPECT_TRUE(wave->UiMaterial->IsKeywordEnabled("SEPARATE_ALPHA_ENABLED"));
    const auto alpha = wave->SpriteMaterial->GetTexture("_AlphaTex");
    EXPECT_EQ(alpha->Name(), "sea_etc@2x.zip:0_alpha.etc");
    EXPECT_EQ(alpha->Wrap(), WrapMode::Repeat);
}

// The load belongs to the group, not to the caller that began it: it goes on for as long as some
// recipient holds the group.
TEST_F(GraphicsTest, AnAsynchronousLoadBuildsAnAtlasAFrameAndOutlivesItsStarter)
{
    ASSERT_TRUE(Start());
    auto first = manager.LoadResourceAsync("hud", "first");
    // The group can be found as soon as the load begins, before it has any sprites.
    // TryGetLoadedSprite looks at what is there without pushing the load on.
    const auto group = manager.GetResource("hud");
    // Each picture is decoded on a worker, and its atlas built when a frame brings it back.
    EXPECT_THAT(progress, IsEmpty());
    StepFrames(1);
    EXPECT_THAT(progress, ElementsAre(0.5f));
    EXPECT_TRUE(group->TryGetLoadedSprite("a"));
    EXPECT_FALSE(group->TryGetLoadedSprite("b"));
    EXPECT_FALSE(group->Loaded());

    // The key is matched without regard to case. A second request for a group in flight adds its
    // reference and is done at once, even though 'b' has yet to be built.
    EXPECT_TRUE(manager.LoadResourceAsync("HUD", "second").IsDone());
    EXPECT_THAT(announced, ElementsAre(group.get()));
    // The starter stops its handle and drops its reference. The "second" reference is what keeps
    // the group alive while the remaining frames build 'b'.
    first.Stop();
    manager.UnLoadResource("hud", "first");

    StepFrames(2);
    EXPECT_TRUE(group->TryGetSprite("b"));
    StepFrames(1);
    EXPECT_TRUE(group->Loaded());
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

TEST_F(GraphicsTest, AnAsynchronousLoadDecodesALargePictureOverFrames)
{
    ShipAtlases("backdrop", {{"0.txt", "sky {Rect=0 0 1024 700}"}, {"0.png", Png(1024, 700)}});
    ASSERT_TRUE(Start());
    const auto load = manager.LoadResourceAsync("backdrop", this);
    int frames = 0;
    // The cap turns a load that hangs into a failed check, since the loop then leaves with frames
    // equal to 20.
    while (!load.IsDone() && frames < 20)
    {
        StepFrames(1);
        ++frames;
    }
    // Decoded aside in three bands of rows, a frame each, made into a texture in the frame of the last and uploaded
    // in the next.
    EXPECT_GE(frames, 5);
    EXPECT_LT(frames, 20);
    const auto sky = manager.GetResource("backdrop")->GetLoadedSprite("sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->Sprite->GetTexture()->Width(), 1024);
    EXPECT_EQ(sky->Sprite->GetTexture()->Height(), 700);
    EXPECT_TRUE(sky->Sprite->GetTexture()->IsOpaque());
}

// Three callers need the group before its frames have run: a sprite lookup, a synchronous load,
// and a listener inside the load's own step. Each gets the finished group at once, and the load in
// flight must not build or announce it again.
TEST_F(GraphicsTest, WhatIsAskedOfAGroupStillLoadingFinishesItsLoadAtOnce)
{
    ShipAtlases("backdrop", {{"0.txt", "sky {Rect=0 0 1024 700}"}, {"0.png", Png(1024, 700)}});
    ASSERT_TRUE(Start());

    // A sprite asked for while its picture is half decoded.
    const auto load = manager.LoadResourceAsync("backdrop", this);
    StepFrames(1);
    ASSERT_FALSE(load.IsDone());
    const auto backdrop = manager.GetResource("backdrop");
    // Unlike TryGetLoadedSprite, this call completes the load before it answers.
    const auto sky = backdrop->GetLoadedSprite("sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->Sprite->GetTexture()->Height(), 700);
    EXPECT_TRUE(backdrop->Loaded());
    EXPECT_EQ(LogCount("Mode: Async, finished on demand"), 1);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    // Extra frames give a leftover step the chance to run. A rebuilt sprite would show as a
    // different pointer, a second announcement as an extra entry.
    StepFrames(5);
    EXPECT_EQ(backdrop->GetLoadedSprite("sky"), sky) << "the stopped load built nothing more";
    EXPECT_THAT(announced, ElementsAre(backdrop.get()));
    EXPECT_EQ(progress.back(), 1);
    manager.UnLoadResource("backdrop", this);

    // A synchronous load of a key loading over frames; the first holder lets go before the load would have ended.
    auto first = manager.LoadResourceAsync("hud", "first");
    // Completes the load that "first" began and adds a reference of its own, so the group survives
    // when "first" lets go.
    ASSERT_TRUE(manager.LoadResource("hud", "second"));
    const auto hud = manager.GetResource("hud");
    EXPECT_TRUE(hud->Loaded());
    EXPECT_THAT(hud->LoadedSprites(), ElementsAre(testing::Key("a"), testing::Key("b")));
    first.Stop();
    manager.UnLoadResource("hud", "first");
    StepFrames(3);
    EXPECT_TRUE(manager.HasResource("hud", "second"));
    manager.UnLoadResource("hud", "second");

    // Asked from inside the load's own step, by a progress listener.
    manager.Events().OnLoadingProgress.AddListener(this, [&](ResourceType, const std::string&, float share) {
        // Finishing on demand reports 1 from within this call. The test on share keeps the
        // listener from asking again during that nested report.
        if (share < 1)
        {
            EXPECT_TRUE(manager.GetResource("hud")->GetLoadedSprite("b"));
        }
    });
    progress.clear();
    const auto again = manager.LoadResourceAsync("hud", this);
    StepFrames(1);
    EXPECT_TRUE(manager.GetResource("hud")->Loaded());
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    // The nested finish supplies the 1.0, and the outer step that reported 0.5 must not add
    // another when it resumes.
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f));
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

// Passing true as the third argument loads the key afresh in place of the group in flight. The old
// load must end without filling its own group or touching the new one.
TEST_F(GraphicsTest, ALoadThatWasReplacedLeavesItsSuccessorAlone)
{
    ASSERT_TRUE(Start());
    const auto replaced = manager.LoadResourceAsync("hud", "first");
    // Held so that the replaced group can still be examined after the manager has let it go.
    const auto oldGroup = manager.GetResource("hud");
    ASSERT_TRUE(manager.LoadResource("hud", "second", true));
    ASSERT_TRUE(StepUntil([&] { return replaced.IsDone(); }));
    StepFrames(3);

    EXPECT_THAT(oldGroup->LoadedSprites(), IsEmpty());
    EXPECT_THAT(announced, ElementsAre(manager.GetResource("hud").get()));
    EXPECT_TRUE(manager.HasResource("hud", "second"));
    // The reference of "first" went with the old group and isn't carried over to the new one.
    EXPECT_FALSE(manager.HasResource("hud", "first"));
}

// Each round unloads the group one report later than the round before. The load must cope with its
// group vanishing during its own report, and must not announce it afterwards.
TEST_F(GraphicsTest, AProgressListenerMayUnloadTheGroup)
{
    ASSERT_TRUE(Start());
    std::size_t unloadAtReport = 0;
    manager.Events().OnLoadingProgress.AddListener(this, [&](ResourceType, const std::string&, float) {
        // Works because the fixture's listener has already added the current figure: a size of 1
        // means the first report. The starting value of 0 can't match during a report.
        if (progress.size() == unloadAtReport)
        {
            manager.UnLoadResource("hud", this);
        }
    });
    for (unloadAtReport = 1; unloadAtReport <= 3; ++unloadAtReport)
    {
        progress.clear();
        const auto load = manager.LoadResourceAsync("hud", this);
        // A weak pointer, so the test doesn't keep the group alive itself. HasResource is asked
        // first because GetResource logs an error for a missing key; an empty pointer also counts
        // as expired.
        const std::weak_ptr<IResource> group = manager.HasResource("hud") ? manager.GetResource("hud") : nullptr;
        ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
        EXPECT_TRUE(group.expired());
    }
    EXPECT_THAT(announced, IsEmpty());
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);
}

// Icons name a group and a sprite, and are filled in when that group loads under the icon's own
// resource type. Until then Find has nothing to give.
TEST_F(GraphicsTest, TextIconsAppearWhenTheirGroupLoads)
{
    // 'a' and 'typo' wait for the UI group; 'b' sits in the fallback asset and waits for the scene
    // group of the same name. 'typo' matches no sprite in 'hud'.
    WriteContent("builtin.bundle",
                 Zip({{"icons.json", R"({"glyphsData": {"a": {"group": "hud", "horizontalBearingX": 1,
                       "horizontalAdvance": 3}, "typo": {"group": "hud"}}, "fallbackAsset": "more"})"},
                      {"more.json", R"({"glyphsData": {"b": {"group": "hud", "resType": "SceneSprite"}}})"}}));
    // Makes the assets be taken from the bundle just written instead of from what was held before.
    BuiltinAssets::Reset();
    ASSERT_TRUE(Start());
    Container::Register<ITextSpriteAssetsHolder>(std::make_shared<TextSpriteAssetsHolder>());
    const auto icons = Orvel_TextSpriteAsset::Load("icons");
    icons->Init();
    EXPECT_FALSE(icons->Find("a"));

    ExpectError("Can't load sprite with name 'typo' from group 'hud'!");
    manager.LoadResource("hud", this);
    EXPECT_EQ(LogCount("'typo'"), 1);
    ASSERT_TRUE(icons->Find("a"));
    EXPECT_EQ(icons->Find("a")->bearingX, 1);
    EXPECT_EQ(icons->Find("a")->advance, 6);

    // The same key under another resource type is a separate load, and it is the one that supplies
    // 'b'.
    ResManagerProvider::Get<IGraphSceneResource>()->LoadResource("hud", this);
    EXPECT_TRUE(icons->Find("b"));
    // Both groups are loaded by now, so no further load event will come. A repeated Init has to
    // leave the icons filled in.
    icons->Init();
    EXPECT_TRUE(icons->Find("a") && icons->Find("b"));
    Container::Dispose();
    EXPECT_FALSE(icons->Find("a"));
}

// Asks for one key under three resource types, with itself as the recipient of each.
class HudRequester : public Component, public ILoadingQueueBuilder
{
    std::vector<ResourceLoadTask> GetResourcesForLoading() override
    {
        return {{ResourceType::Anim, "hud", this},
                {ResourceType::SceneSprite, "hud", this},
                {ResourceType::UISprite, "hud", this}};
    }
};

// Scenes split the whole range evenly, and the scene being loaded splits its part among its own
// loading and its resource tasks.
TEST_F(GraphicsTest, SceneLoadingProgressCountsScenesTasksAndAtlases)
{
    ASSERT_TRUE(Start());
    ResourceTaskAsyncLoader loader;
    loader.SubscribeEvents();
    loader.StartScenesLoading(2);
    loader.FinishSceneLoading();
    loader.BeginSceneLoading();
    EXPECT_EQ(loader.GetLoadingProgress(1), 0.5f);

    loader.ExecuteAsyncLoading(Node::Create("Scene").AddComponent<HudRequester>());
    const auto load = loader.LoadSceneResources();
    // The three tasks load side by side, and the figure only rises.
    for (const ResourceType type : {ResourceType::Anim, ResourceType::SceneSprite, ResourceType::UISprite})
    {
        EXPECT_TRUE(ResManagerProvider::Get(type)->HasResource("hud")) << static_cast<int>(type);
    }
    // Read before any frame runs. The second scene covers 0.5 to 1, and the figures fit four equal
    // shares of it, one for the scene and one for each task: 0.5 + 0.5 * 1/4 = 0.625. With each
    // task half done, 0.5 + 0.5 * 2.5/4 = 0.8125.
    std::vector<float> shown{loader.GetLoadingProgress(1)};
    for (int frame = 0; frame < 20 && !load.IsDone(); ++frame)
    {
        StepFrames(1);
        shown.push_back(loader.GetLoadingProgress(1));
    }
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(shown.front(), 0.625f);
    // Each task's first of two atlases, in the same frame.
    EXPECT_THAT(shown, testing::Contains(0.8125f));
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_EQ(shown.back(), 1);
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
