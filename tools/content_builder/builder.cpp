/*
 * Compiles a source tree into the game's package, the built-in bundle and the files of a content
 * server. MakePackage goes through scripts, art, bundles and sounds in that order, while the
 * videos are made on another thread and added last. The steps make their entries in parallel, then
 * change the Package from one thread. Art has to come before the bundles, because scene outlines
 * are traced from the finished sprites. Publish also packs the plain sources, and compares stored
 * names with the published ones to tell what changed.
 */
#include "tools/content_builder/builder.h"

#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tools/content_builder/art/atlas.h"
#include "tools/content_builder/art/svg.h"
#include "tools/content_builder/dice/dice_throws.h"
#include "tools/content_builder/outline.h"
#include "tools/content_builder/parallel.h"
#include "tools/content_builder/sound/vorbis_encoder.h"
#include "tools/content_builder/sources/strings.h"
#include "tools/content_builder/video/video_recipe.h"

namespace fs = std::filesystem;

/// Where a content server keeps this application's versions: its identifier, the channel and the store.
constexpr const char* ServerUpdatePath = "com.orvel.merge/prod/google";

namespace Content
{

namespace
{

// The same font draws the text in pictures and ships in the built-in bundle.
constexpr const char* FontFile = "@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf";
constexpr const char* FontLicenceFile = "@expo-google-fonts/nunito/LICENSE_FONT";

/// The folders of art/ and the resource types of their groups.
const std::map<std::string, std::string> ArtKinds = {{"anim", "Anim"},
                                                     {"particles", "ParticleSprite"},
                                                     {"scenes", "SceneSprite"},
                                                     {"sprites", "Sprite"},
                                                     {"ui", "UISprite"}};

// With no base the tree stands alone. With one, it borrows three fixed folders and whatever the
// "include" list of its pack.lua names; a listed name that cannot be borrowed is an error, while
// the result for the fixed ones is ignored.
SourceTree OpenSources(const fs::path& sources, const fs::path& base)
{
    SourceTree tree(sources, base);
    if (base.empty())
    {
        return tree;
    }
    for (const char* needed : {"builtin", "schema/db_schema_engine", "shaders"})
    {
        tree.Borrow(needed);
    }
    if (const auto settings = tree.Find("pack.lua"))
    {
        for (const std::string name : Evaluate(*settings, tree).value("include", Json::array()))
        {
            if (!tree.Borrow(name))
            {
                throw settings->Error("there is no " + (base / name).string(), name);
            }
        }
    }
    return tree;
}

/// A Lua file becomes the JSON of the table it returns; any other file stays as it is.
Bytes CompileAsset(const Source& source, const SourceTree& tree)
{
    try
    {
        if (source.IsLua())
        {
            return Evaluate(source, tree).dump();
        }
        Bytes bytes = source.Read();
        if (source.name.extension() == ".json")
        {
            // Parsed only to reject malformed JSON; the file's own bytes are what ships, with
            // their formatting.
            [[maybe_unused]] const Json wellFormed = Json::parse(bytes);
        }
        return bytes;
    }
    catch (const Json::exception& error)
    {
        throw source.Error(error.what());
    }
}

/// The assets made from one folder, each under the name that `nameOf` gives its source.
Entries CompileFolder(const SourceTree& tree, const std::string& folder,
                      const std::function<fs::path(const Source&)>& nameOf)
{
    std::vector<Source> sources = tree.List(folder);
    // Modules make no asset of their own, and have to go before the parallel step so that
    // `sources` and `assets` keep matching indices.
    std::erase_if(sources, std::mem_fn(&Source::IsModule));
    std::vector<Bytes> assets = ParallelMap(sources, [&](const Source& source) { return CompileAsset(source, tree); });

    Entries entries;
    std::map<std::string, fs::path> origins;
    for (size_t index = 0; index < sources.size(); ++index)
    {
        const std::string name = nameOf(sources[index]).string();
        // Names are compared in lower case and after compiling, so in data/ both Shop.json beside
        // shop.json and prices.lua beside prices.json are refused.
        if (const auto [earlier, added] = origins.emplace(LowerCase(name), sources[index].file); !added)
        {
            throw sources[index].Error(name + " is already made from " + earlier->second.string());
        }
        entries[name] = std::move(assets[index]);
    }
    return entries;
}

/// `path`, with `extension` in place of ".lua" if it has that one.
fs::path Compiled(fs::path path, const char* extension)
{
    return path.extension() == ".lua" ? path.replace_extension(extension) : path;
}

void AddScripts(const SourceTree& tree, Package& package)
{
    const std::vector<Source> scripts = tree.List("scripts");
    const std::vector<Bytes> texts = ParallelMap(scripts, [](const Source& script) {
        // Lua is checked here but ships as source text, so a syntax error stops the build instead
        // of reaching the game.
        if (script.IsLua())
        {
            CheckSyntax(script);
        }
        return script.Read();
    });
    Entries entries;
    for (size_t index = 0; index < scripts.size(); ++index)
    {
        entries[scripts[index].Below(1).string()] = texts[index];
    }
    package.AddArchive("_scripts.zip", Variant::Zip, Package::BaseGroup, std::move(entries));
}

/// Gives each polygon that a scene asks to be traced (`"trace": true`) the outline of the sprite on its node.
void TraceSceneOutlines(Json& node, const std::map<std::string, Sprite>& sprites, const Source& source)
{
    Json* polygon = nullptr;
    const Json* sprite = nullptr;
    Json none = Json::array();
    // Both choices are references, so the pointers taken in the loop lead into the scene itself
    // and the changes below reach it. A node without components runs the loop over the empty list.
    for (Json& component : node.contains("components") ? node["components"] : none)
    {
        const std::string kind = component.value("class", "");
        if (kind == "Polygon" && component.value("trace", false))
        {
            polygon = &component;
        }
        else if (kind == "OrvelSprite")
        {
            sprite = &component;
        }
    }
    if (polygon)
    {
        if (!sprite)
        {
            throw source.Error(fmt::format("'{}' traces its polygon, but shows no sprite", node.value("name", "")));
        }
        // AddArt makes its keys in the same form, "group:sprite", from the scene groups without a
        // language.
        const std::string key = sprite->value("groupName", "") + ":" + sprite->value("spriteName", "");
        const auto found = sprites.find(key);
        if (found == sprites.end())
        {
            throw source.Error(
                fmt::format("'{}' traces the sprite {}, which no scene group has", node.value("name", ""), key));
        }
        Json path = Json::array();
        for (const glm::ivec2 point : TraceOutline(DecodePng(found->second.png), PixelsPerUnit))
        {
            path.push_back({point.x, point.y});
        }
        // The mark was for the builder alone. The one traced path is wrapped in a list of paths,
        // as in [[[0, 0], [8, 0], [8, 6]]].
        polygon->erase("trace");
        (*polygon)["polyPaths"] = Json::array({path});
    }
    if (node.contains("children"))
    {
        for (Json& child : node["children"])
        {
            TraceSceneOutlines(child, sprites, source);
        }
    }
}

void AddBundles(const SourceTree& tree, Package& package, const std::map<std::string, Sprite>& sprites)
{
    const fs::path root = GameDataFolder;
    const auto addBundle = [&](const std::string& name, Entries entries) {
        package.AddArchive(name + ".bundle", Variant::Bundle, Package::BaseGroup, std::move(entries));
    };

    // The scene's stem names its folder: shop.lua becomes _scenes/shop/shop.scene under the game
    // data folder.
    Entries scenes = CompileFolder(tree, "scenes", [&](const Source& source) {
        return root / "_scenes" / source.name.stem() / Compiled(source.name.filename(), ".scene");
    });
    // Kept apart from `scenes`, because each entry there becomes a bundle of its own.
    std::map<std::string, Bytes> extras;
    for (const Source& source : tree.List("scenes"))
    {
        // This has to be built exactly as in the call above, or the scene would not be found and
        // would keep its marks. Modules have no entry and are passed over.
        const std::string name =
            (root / "_scenes" / source.name.stem() / Compiled(source.name.filename(), ".scene")).string();
        const auto entry = scenes.find(name);
        // A search of the text spares parsing the scenes that use neither field, and leaves their
        // bytes untouched. A false match costs no more than a parse and a dump.
        if (entry == scenes.end() || (entry->second.find("\"trace\"") == std::string::npos &&
                                      entry->second.find("\"diceThrows\"") == std::string::npos))
        {
            continue;
        }
        Json scene = Json::parse(entry->second);
        TraceSceneOutlines(scene, sprites, source);
        if (scene.contains("diceThrows"))
        {
            // The throws that the scene's dice replay lie beside it, recorded with the game's own physics.
            try
            {
                extras[name] = RecordDiceThrows(scene["diceThrows"]).dump();
            }
            catch (const std::exception& error)
            {
                throw source.Error(error.what());
            }
            // The request is for the builder; its result goes into config.json beside the scene.
            scene.erase("diceThrows");
        }
        entry->second = scene.dump();
    }
    for (const auto& scene : scenes)
    {
        Entries entries{scene};
        if (const auto extra = extras.find(scene.first); extra != extras.end())
        {
            entries[(fs::path(scene.first).parent_path() / "config.json").string()] = extra->second;
        }
        addBundle("scene_" + fs::path(scene.first).stem().string(), std::move(entries));
    }
    // Windows go by file name alone, so two of one name in different subfolders clash in
    // CompileFolder. Templates and data keep their subfolders and may repeat a name.
    addBundle("windows", CompileFolder(tree, "windows", [&](const Source& source) {
                  return root / "_windows" / Compiled(source.name.filename(), ".template");
              }));
    addBundle("templates", CompileFolder(tree, "templates", [&](const Source& source) {
                  return root / "_templates" / Compiled(source.Below(1), ".template");
              }));
    addBundle("data", CompileFolder(tree, "data",
                                    [&](const Source& source) { return root / Compiled(source.Below(1), ".json"); }));
    addBundle("strings", CollectStrings(tree));
}

/// A folder of art/ or audio/.
struct Group
{
    std::string name;
    /// The folder that the group's own lies in.
    std::string kind;
    // Never empty once FindGroups returns, as a group is made when its first source is found. The
    // error messages rely on sources[0].
    std::vector<Source> sources;
};

/// The groups whose folders lie `depth` folders down. The game tells groups apart by name alone, ignoring case.
std::vector<Group> FindGroups(const SourceTree& tree, const std::string& folder, int depth)
{
    std::map<std::string, Group> byName;
    for (const Source& source : tree.List(folder))
    {
        if (source.IsModule())
        {
            continue;
        }
        // For art/ui/shop/door.svg and a depth of 2 the name is "shop" and the kind "ui".
        const Group found{source.Folder(depth), source.Folder(depth - 1)};
        Group& group = byName.emplace(LowerCase(found.name), found).first->second;
        // A group just added always matches here, so a mismatch means an earlier one that already
        // has a source. It catches Shop beside shop, and art/ui/shop beside art/sprites/shop.
        if (group.name != found.name || group.kind != found.kind)
        {
            throw source.Error("the name of this group is taken by " + group.sources[0].file.parent_path().string());
        }
        group.sources.push_back(source);
    }
    std::vector<Group> groups;
    // The map puts the groups in order of their lower-case names, so archives are added in the
    // same order whatever order the files were listed in.
    for (auto& [key, group] : byName)
    {
        groups.push_back(std::move(group));
    }
    return groups;
}

void AddMissingSprites(std::vector<Sprite>& sprites, const std::vector<Sprite>& others)
{
    for (const Sprite& other : others)
    {
        const auto isSame = [&](const Sprite& sprite) { return LowerCase(sprite.name) == LowerCase(other.name); };
        if (std::ranges::none_of(sprites, isSame))
        {
            sprites.push_back(other);
        }
    }
}

Bytes RenderSound(const Recipe& recipe, const SourceTree& tree, const Cache& cache)
{
    try
    {
        if (recipe.fields.contains("file"))
        {
            return ReadRecipeFile(recipe.fields, tree);
        }
        return cache.Get(recipe.fields.dump(), [&] { return EncodeVorbis(Synthesise(Score::Read(recipe.fields))); });
    }
    catch (const std::exception& error)
    {
        throw recipe.Error(error.what());
    }
}

/// The languages whose subtitles a video can have; the first is the game's own.
const std::vector<std::string> SubtitleLanguages = {"en-US", "ru-RU"};

} // namespace

// The renderer keeps a reference to the cache it is given, so that cache has to outlive it.
Builder::Builder(const fs::path& packages, const fs::path& cacheFolder, std::string version)
    : packages(packages), version(std::move(version)), cache(cacheFolder), spriteRenderer(packages, cache)
{
    if (!fs::exists(packages / FontFile))
    {
        throw std::runtime_error("the art and font packages are missing; run tools/setup/install");
    }
    // Done here, before any method can render, because SVG text would otherwise be drawn with the
    // machine's own fonts.
    UseSvgFont(packages / FontFile);
}

Package Builder::MakePackage(const SourceTree& tree) const
{
    Package package;
    // The videos' frames are read, and their files found in the cache, beside the rest of the work, whose phases
    // leave cores idle at times; their packs are added last.
    std::future<std::function<void(Package&)>> videos =
        std::async(std::launch::async, [&] { return MakeVideos(tree); });
    AddScripts(tree, package);
    const std::map<std::string, Sprite> sceneSprites = AddArt(tree, package);
    AddBundles(tree, package, sceneSprites);
    AddSounds(tree, package);
    videos.get()(package);
    return package;
}

void Builder::Build(const fs::path& sources, const fs::path& output, const fs::path& base) const
{
    const SourceTree tree = OpenSources(sources, base);
    const Package package = MakePackage(tree);
    // Compiled before the first write, so an error in the built-in sources leaves the output
    // folder as it was.
    const Bytes builtIn = Zip(CollectBuiltIn(tree));
    WriteFile(output / "application.zip", package.Finish(version));
    WriteFile(output / "builtin.bundle", builtIn);
}

// Writes the package that ships with `sources`, then the content server's files for `overlay`, or
// for `sources` again if there is no overlay. `tree` is here the server's folder, not a
// SourceTree.
void Builder::Publish(const fs::path& sources, const fs::path& output, const fs::path& tree,
                      const std::string& contentVersion, const fs::path& overlay) const
{
    Build(sources, output);
    std::set<std::string> shipped;
    for (const Package::StoredFile& file : MakePackage(SourceTree(sources)).Pack().files)
    {
        shipped.insert(file.storedName);
    }

    SourceTree published(overlay.empty() ? sources : overlay, overlay.empty() ? fs::path() : sources);
    if (!overlay.empty())
    {
        // Borrows from every top-level entry of the sources, where OpenSources takes three fixed
        // folders and a list.
        for (const fs::directory_entry& entry : fs::directory_iterator(sources))
        {
            published.Borrow(entry.path().filename().string());
        }
    }
    const Package::Packed packed = MakePackage(published).Pack();

    const fs::path root = tree / ServerUpdatePath;
    WriteFile(root / (version + ".version"), contentVersion);
    WriteFile(root / contentVersion / "__info.json", packed.catalogue);
    WriteFile(root / "forced_version.txt", version);
    for (const Package::StoredFile& file : packed.files)
    {
        // All files are written, even those the game already ships with; only the others are
        // reported. A file that has gone is not.
        WriteFile(root / "res" / file.storedName, file.bytes);
        if (!shipped.contains(file.storedName))
        {
            std::cout << "changed: " << file.storedName << " (" << file.bytes.size() << " bytes)\n";
        }
    }
    std::cout << "published content version " << contentVersion << " for " << version << " in " << root.string()
              << '\n';
}

Entries Builder::CollectBuiltIn(const SourceTree& tree) const
{
    Entries entries = CompileFolder(tree, "builtin", [](const Source& source) {
        // Lua under builtin/scenes/ becomes a .scene, and all other Lua a .template; other files
        // keep their extension.
        return Compiled(source.Below(1), *source.Below(1).begin() == "scenes" ? ".scene" : ".template");
    });
    // merge leaves an entry in place when its name comes again, so the earlier folder wins.
    entries.merge(
        CompileFolder(tree, "schema", [](const Source& source) { return source.Below(1).replace_extension(".txt"); }));
    entries.merge(
        CompileFolder(tree, "shaders", [](const Source& source) { return "effect_shaders" / source.Below(1); }));
    entries.emplace("fonts/default.ttf", ReadFile(packages / FontFile));
    entries.emplace("fonts/LICENSE.txt", ReadFile(packages / FontLicenceFile));
    return entries;
}

std::map<std::string, Sprite> Builder::AddArt(const SourceTree& tree, Package& package) const
{
    // What one group yields in the parallel step. The sprites are kept after packing because
    // descriptions, translations and scene outlines need them later.
    struct BuiltGroup
    {
        Entries textures;
        std::vector<Sprite> sprites;
    };

    const std::vector<Group> groups = FindGroups(tree, "art", 2);
    std::vector<BuiltGroup> built = ParallelMap(groups, [&](const Group& group) {
        if (!ArtKinds.contains(group.kind))
        {
            throw group.sources[0].Error("art belongs in anim/, particles/, scenes/, sprites/ or ui/");
        }
        std::vector<Sprite> sprites = ParallelMap(ReadRecipes(group.sources, tree, ".svg"), [&](const Recipe& recipe) {
            return spriteRenderer.Render(recipe, tree);
        });
        // Packed before a language borrows the sprites it lacks, so its textures hold just its own
        // pictures while its description covers all of them.
        Entries textures = group.kind == "sprites" ? PackSingleSprites(sprites) : PackAtlases(sprites, cache);
        if (PixelsPerUnit >= 2)
        {
            AddHalvedCopies(textures, cache);
        }
        return BuiltGroup{std::move(textures), std::move(sprites)};
    });

    std::map<std::string, Sprite> sceneSprites;
    // Runs once all groups are built, because a language pack copies sprites from the group it
    // translates.
    for (size_t index = 0; index < groups.size(); ++index)
    {
        // "shop.ru-RU" is the language pack of "shop", and a catalogue group of its own.
        const Group& group = groups[index];
        const std::string key = fs::path(group.name).stem().string();
        const std::string language = fs::path(group.name).extension().string();
        if (!language.empty())
        {
            const auto translated = std::ranges::find(groups, key, &Group::name);
            if (translated == groups.end() || translated->kind != group.kind)
            {
                throw group.sources[0].Error(fmt::format("there is no group art/{}/{} to translate", group.kind, key));
            }
            // The game reads a language's borders and positions in place of the group's own, so they cover all sprites.
            AddMissingSprites(built[index].sprites, built[translated - groups.begin()].sprites);
        }
        package.AddArchive(fmt::format("{}_png@{}x{}.zip", key, PixelsPerUnit, language), Variant::GraphZip, group.name,
                           std::move(built[index].textures));
        package.AddArchive(group.name + ".zip", Variant::Zip, group.name, DescribeSprites(built[index].sprites));
        package.AddKeyPath(ArtKinds.at(group.kind), key, fmt::format("{}_art/{}/", GameDataFolder, key));
        // Translated sprites are left out, so a polygon follows the outline of the untranslated
        // one.
        if (group.kind == "scenes" && language.empty())
        {
            for (const Sprite& sprite : built[index].sprites)
            {
                sceneSprites.emplace(key + ":" + sprite.name, sprite);
            }
        }
    }
    return sceneSprites;
}

void Builder::AddSounds(const SourceTree& tree, Package& package) const
{
    const auto folderOf = [](const Group& group) { return fmt::format("{}_audio/{}/", GameDataFolder, group.name); };
    const std::vector<Group> groups = FindGroups(tree, "audio", 1);
    std::vector<Entries> built = ParallelMap(groups, [&](const Group& group) {
        const std::vector<Recipe> recipes = ReadRecipes(group.sources, tree, ".ogg", Score::VoicesField);
        std::vector<Bytes> clips =
            ParallelMap(recipes, [&](const Recipe& recipe) { return RenderSound(recipe, tree, cache); });
        Entries entries;
        for (size_t index = 0; index < recipes.size(); ++index)
        {
            entries[folderOf(group) + recipes[index].name + ".ogg"] = std::move(clips[index]);
            // The list grows by one line for each clip, in recipe order; the first += starts from
            // an empty entry.
            entries[folderOf(group) + "audiolist.txt"] += recipes[index].name + '\n';
        }
        return entries;
    });

    for (size_t index = 0; index < groups.size(); ++index)
    {
        const Group& group = groups[index];
        package.AddArchive("audio_" + group.name + ".bundle", Variant::Bundle, Package::BaseGroup,
                           std::move(built[index]));
        package.AddKeyPath("Audio", group.name, folderOf(group));
    }
}

// Makes all videos and returns a function that adds them to a package. The split lets this part
// run beside the other steps, which are changing the package meanwhile.
std::function<void(Package&)> Builder::MakeVideos(const SourceTree& tree) const
{
    // The first language lives in the game data folder and the others under Assets/Languages/:
    // Russian subtitles for the group intro go to Assets/Languages/ru-RU/video/intro/.
    const auto folderOf = [](const Group& group, const std::string& language) {
        return language == SubtitleLanguages[0] ? fmt::format("{}video/{}/", GameDataFolder, group.name)
                                                : fmt::format("Assets/Languages/{}/video/{}/", language, group.name);
    };
    const std::vector<Group> groups = FindGroups(tree, "video", 1);
    std::vector<Entries> built = ParallelMap(groups, [&](const Group& group) {
        Entries entries;
        std::vector<Source> recipes;
        for (const Source& source : group.sources)
        {
            const fs::path name = source.name.filename();
            if (source.IsLua())
            {
                recipes.push_back(source);
                continue;
            }
            // For opening.ru-RU.srt this is ".ru-RU". The test for an empty language has to come
            // before substr(1), which throws on an empty string.
            const std::string language = fs::path(name.stem()).extension().string();
            if (name.extension() != ".srt" || language.empty() ||
                std::ranges::find(SubtitleLanguages, language.substr(1)) == SubtitleLanguages.end())
            {
                throw source.Error(fmt::format("only NAME.lua and NAME.LANGUAGE.srt (for {}) belong here",
                                               fmt::join(SubtitleLanguages, ", ")));
            }
            const std::string video = fs::path(name.stem()).stem().string();
            if (!tree.Find(fmt::format("video/{}/{}.lua", group.name, video)))
            {
                throw source.Error("there is no video " + video + " beside these subtitles");
            }
            entries[folderOf(group, language.substr(1)) + video + ".srt.txt"] = source.Read();
        }
        const std::vector<std::pair<Bytes, Bytes>> videos = ParallelMap(recipes, [&](const Source& source) {
            const VideoRecipe recipe = VideoRecipe::Read(source, tree);
            try
            {
                // Stays empty for a recipe without sound, and then no .ogg is written below.
                Bytes sound;
                if (!recipe.sound.is_null())
                {
                    // Keyed by the sound alone, so a change to the pictures does not bring a new
                    // synthesis.
                    sound = cache.Get(recipe.sound.dump(),
                                      [&] { return EncodeVorbis(Synthesise(Score::Read(recipe.sound))); });
                }
                return std::pair(cache.Get(recipe.Description(), [&] { return EncodeVideo(recipe, spriteRenderer); }),
                                 sound);
            }
            catch (const ContentError&)
            {
                // Passed on unchanged, so that the handler below does not wrap it in a second
                // error.
                throw;
            }
            catch (const std::exception& error)
            {
                throw source.Error(error.what());
            }
        });
        for (size_t index = 0; index < recipes.size(); ++index)
        {
            const std::string name = recipes[index].name.stem().string();
            const std::string folder = folderOf(group, SubtitleLanguages[0]);
            const auto& [picture, sound] = videos[index];
            entries[folder + name + ".ogv.bytes"] = picture;
            if (!sound.empty())
            {
                entries[folder + name + ".ogg"] = sound;
            }
            entries[folder + "list.txt"] += name + '\n';
        }
        return entries;
    });

    // The groups are copied, for the local list is gone when the function runs. The entries are
    // moved in and moved out again, which is why the function is mutable and can be called just
    // once.
    return [groups, built = std::move(built), folderOf](Package& package) mutable {
        for (size_t index = 0; index < groups.size(); ++index)
        {
            const Group& group = groups[index];
            package.AddArchive("video_" + group.name + ".bundle", Variant::Bundle, Package::BaseGroup,
                               std::move(built[index]));
            package.AddKeyPath("Video", group.name, folderOf(group, SubtitleLanguages[0]));
        }
    };
}

} // namespace Content
