#include "tools/content_builder/builder.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "tools/content_builder/art/atlas.h"
#include "tools/content_builder/art/svg.h"
#include "tools/content_builder/parallel.h"
#include "tools/content_builder/sound/vorbis_encoder.h"
#include "tools/content_builder/sources/strings.h"

namespace fs = std::filesystem;

namespace Content
{

namespace
{

constexpr const char* FontFile = "@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf";
constexpr const char* FontLicenceFile = "@expo-google-fonts/nunito/LICENSE_FONT";

/// The folders of art/ and the resource types of their groups.
const std::map<std::string, std::string> ArtKinds = {{"anim", "Anim"},
                                                     {"particles", "ParticleSprite"},
                                                     {"scenes", "SceneSprite"},
                                                     {"sprites", "Sprite"},
                                                     {"ui", "UISprite"}};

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
    std::erase_if(sources, std::mem_fn(&Source::IsModule));
    std::vector<Bytes> assets = ParallelMap(sources, [&](const Source& source) { return CompileAsset(source, tree); });

    Entries entries;
    std::map<std::string, fs::path> origins;
    for (size_t index = 0; index < sources.size(); ++index)
    {
        const std::string name = nameOf(sources[index]).string();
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

void AddBundles(const SourceTree& tree, Package& package)
{
    const fs::path root = GameDataFolder;
    const auto addBundle = [&](const std::string& name, Entries entries) {
        package.AddArchive(name + ".bundle", Variant::Bundle, Package::BaseGroup, std::move(entries));
    };

    const Entries scenes = CompileFolder(tree, "scenes", [&](const Source& source) {
        return root / "_scenes" / source.name.stem() / Compiled(source.name.filename(), ".scene");
    });
    for (const auto& scene : scenes)
    {
        addBundle("scene_" + fs::path(scene.first).stem().string(), {scene});
    }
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
        const Group found{source.Folder(depth), source.Folder(depth - 1)};
        Group& group = byName.emplace(LowerCase(found.name), found).first->second;
        if (group.name != found.name || group.kind != found.kind)
        {
            throw source.Error("the name of this group is taken by " + group.sources[0].file.parent_path().string());
        }
        group.sources.push_back(source);
    }
    std::vector<Group> groups;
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

} // namespace

Builder::Builder(const fs::path& packages, const fs::path& cacheFolder, std::string version)
    : packages(packages), version(std::move(version)), cache(cacheFolder), spriteRenderer(packages, cache)
{
    if (!fs::exists(packages / FontFile))
    {
        throw std::runtime_error("the art and font packages are missing; run tools/setup/install");
    }
    UseSvgFont(packages / FontFile);
}

void Builder::Build(const fs::path& sources, const fs::path& output, const fs::path& base) const
{
    const SourceTree tree = OpenSources(sources, base);
    Package package;
    AddScripts(tree, package);
    AddBundles(tree, package);
    AddArt(tree, package);
    AddSounds(tree, package);
    const Bytes builtIn = Zip(CollectBuiltIn(tree));
    WriteFile(output / "application.zip", package.Finish(version));
    WriteFile(output / "builtin.bundle", builtIn);
}

Entries Builder::CollectBuiltIn(const SourceTree& tree) const
{
    Entries entries = CompileFolder(tree, "builtin", [](const Source& source) {
        return Compiled(source.Below(1), *source.Below(1).begin() == "scenes" ? ".scene" : ".template");
    });
    entries.merge(
        CompileFolder(tree, "schema", [](const Source& source) { return source.Below(1).replace_extension(".txt"); }));
    entries.merge(
        CompileFolder(tree, "shaders", [](const Source& source) { return "effect_shaders" / source.Below(1); }));
    entries.emplace("fonts/default.ttf", ReadFile(packages / FontFile));
    entries.emplace("fonts/LICENSE.txt", ReadFile(packages / FontLicenceFile));
    return entries;
}

void Builder::AddArt(const SourceTree& tree, Package& package) const
{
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
        Entries textures = group.kind == "sprites" ? PackSingleSprites(sprites) : PackAtlases(sprites, cache);
        if (PixelsPerUnit >= 2)
        {
            AddHalvedCopies(textures, cache);
        }
        return BuiltGroup{std::move(textures), std::move(sprites)};
    });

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
    }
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

} // namespace Content
