/*
 * Builds the game's templates and scenes, both built in and bundled, without waking them, and
 * reports sprites, sounds, strings and needed references that cannot be found. ContentTest first
 * collects the strings of both languages; Check then walks the components of a built tree, and
 * CheckFields and CheckInside follow their fields into nested templates, tables and records.
 * Failures pass through Require, which adds the current `place` and gathers them in `problems`, so
 * that one run shows them together. A separate test compares the languages with each other, and
 * ContentCheckTest feeds the same checks with deliberate mistakes.
 */
#include "engine/persistence/locale/locale_file_reader.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/text_asset.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/ui/widgets/localized_text.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/widgets/single_sprite_loader_helper.h"
#include "engine/ui/widgets/sprite_state_control.h"
#include "game/app/types.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/template.h"
#include "platform/text/strings.h"
#include "platform/types/references.h"
#include "tests/support/resource_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <ranges>
#include <regex>
#include <set>

namespace Game
{
namespace
{

using namespace ResourceSystem;
using testing::HasSubstr;

// The slash at the end matters here and in the language folders: paths are cut by the folder's
// length, and file names are appended to it directly.
constexpr std::string_view DefaultFolder = "Assets/GameData/";
/// Where the strings of each language lie.
constexpr std::array<std::string_view, 2> LanguageFolders{DefaultFolder, "Assets/Languages/ru-RU/"};

bool IsTemplate(std::string_view path)
{
    return path.ends_with(".template") || path.ends_with(".scene");
}

std::vector<std::string> BundledPaths()
{
    // Duplicates are kept: a path that two bundles list comes back twice.
    std::vector<std::string> paths;
    for (const auto& file : AssetBundlesManager::ResFilesInfo()->FilesInfo())
    {
        paths.insert(paths.end(), file.Contents.begin(), file.Contents.end());
    }
    return paths;
}

/// The paths of all strings files, below their language's folder and without the extension.
std::set<std::string> StringsFiles()
{
    std::set<std::string> files;
    for (const std::string& path : BundledPaths())
    {
        for (const std::string_view folder : LanguageFolders)
        {
            // The folder tells the language and the bundle tells strings from other assets, so
            // both are needed.
            if (path.starts_with(folder) &&
                AssetBundlesManager::Instance().GetBundleNameByPath(path) == "strings.bundle")
            {
                // "Assets/GameData/Collections/strings_common" and its counterpart under
                // "Assets/Languages/ru-RU/" both become "Collections/strings_common", which the
                // set keeps once. A file that one language lacks is therefore still listed, and
                // the comparison can notice the gap.
                files.insert(std::filesystem::path(path.substr(folder.size())).replace_extension());
            }
        }
    }
    return files;
}

/// One language's file alone; the game would hide its gaps behind the default language.
StringTable ReadStrings(std::string_view folder, const std::string& file)
{
    const LocaleTextSource source = [](const std::string& path) {
        const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>(path);
        // An asset that is not found gives no text at all, which the reader can tell from an empty
        // file.
        return asset ? std::optional<std::string>(asset->Resource()->Text()) : std::nullopt;
    };
    StringTable table;
    LocaleFileReader(source, table, false).Read(std::string(folder) + file);
    return table;
}

/// A group is named after its file, or a scene's after the file's folder. The collections name their own.
std::string GroupOf(const std::filesystem::path& file)
{
    if (file == "Collections/strings_common")
    {
        return "collections_common";
    }
    // "Dialogs/Shop/strings" gives "Shop", and "Dialogs/gallery" gives "gallery".
    return file.filename() == "strings" ? file.parent_path().filename() : file.filename();
}

/// Whether a field takes the name of a node or of a template: whether setting it to a text has that text looked up.
bool IsReference(const Member& field, Object& holder)
{
    // Finds nothing for whoever asks and just remembers that a lookup took place.
    struct Probe final : NameScope
    {
        Object* FindObject(const std::string& /*name*/, Test /*test*/) override
        {
            asked = true;
            return nullptr;
        }

        Value FindTemplate(const Value& /*nameOrTable*/) override
        {
            asked = true;
            return {};
        }

        bool asked = false;
    } probe;
    const Value name = "?";
    std::vector<Value> results;
    // The probe is not handed over: its being alive is what brings the lookups to it, so it must
    // exist before this call. The setter works on the real holder, and a field that takes plain
    // text may keep the "?".
    field.setter.TryCall(&holder, {&name, 1}, results);
    // Whether the setter accepted the text does not matter, as the probe finds nothing for a true
    // reference either.
    return probe.asked;
}

/// Builds templates without waking them, which needs no services, and looks up all that they name. Unknown classes and
/// fields and references that lead nowhere are logged as errors, which fail the test; the rest goes to `problems`.
class ContentTest : public Testing::ResourceTest
{
protected:
    explicit ContentTest(const std::filesystem::path& contentFolder = "content") : ResourceTest(contentFolder)
    {
        // Templates name their classes as text, so the types have to be registered before the
        // first one is built.
        RegisterGameTypes();
        // A scene class may ask for services as it is constructed, but uses them only once it wakes.
        Testing::AllowError("There is no registered instance of");
        // Many single assets are read from the same bundles, which stay loaded from one read to
        // the next.
        AssetBundlesManager::Instance().SetAutoUnloadBundlesFlag(this, false);
        for (const std::string& file : StringsFiles())
        {
            for (const std::string_view folder : LanguageFolders)
            {
                for (const auto& [key, text] : ReadStrings(folder, file))
                {
                    // The folder is part of the entry, so a string that one language has does not
                    // cover for another.
                    knownStrings.insert(StringId(folder, GroupOf(file), key));
                }
            }
        }
    }

    // A template of its own is built without a parent; one written inside another is built below
    // its holder's root.
    void Check(const Template& content, Node* parent = nullptr)
    {
        Node& root = content.InstantiateInactive(parent);
        for (Component* component : root.GetComponentsInChildren<Component>(true))
        {
            // Set before the checks of this component, since Require puts it in front of whatever
            // they report.
            place = fmt::format("{}: {}", content.Name(), component->GetNode().Path());
            CheckResources(*component);
            // A text without a key asks for no string and is passed over.
            if (const auto* text = dynamic_cast<LocalizedText*>(component); text && !text->LocKey().empty())
            {
                CheckString(text->LocGroup(), text->LocKey());
            }
            // Comes after the other checks, because IsReference may leave its "?" in a field, and
            // they could take that for a name.
            CheckFields(*component, content, root);
        }
        root.Destroy();
    }

    std::vector<std::string> problems;

private:
    // Lower case throughout, so group and key match however they are written: "gallery" and
    // "TITLE" in the default language give "assets/gamedata/gallery:title".
    static std::string StringId(std::string_view folder, std::string_view group, std::string_view key)
    {
        return Strings::ToLower(fmt::format("{}{}:{}", folder, group, key));
    }

    // Reads a field by its registered name. A component without that field gives an empty value
    // instead of an error, which lets CheckResources ask any component for "soundClick". The names
    // passed in must therefore follow the registered ones, or a check quietly finds nothing to do.
    template <class T>
    static T FieldOf(Component& component, std::string_view name)
    {
        const Member* field = TypeRegistry::Of(component).FindMember(name);
        return field ? field->Get(&component).Get<T>() : T();
    }

    void CheckFields(Object& object, const Template& holder, Node& root)
    {
        // Goes by the type of the object itself, so components and the records inside their fields
        // are treated alike.
        const TypeInfo& type = TypeRegistry::Of(object);
        for (const Member* field : type.Fields())
        {
            if (const Value value = field->Get(&object); !value.IsNull())
            {
                CheckInside(value, holder, root);
            }
            else if (IsReference(*field, object))
            {
                // A field that is null passes if it takes no reference, like a callback, or if its
                // type declares it optional.
                Require(References::IsOptional(type, field->name),
                        fmt::format("binding of {}.{}, which is not References::Optional", type.Name(), field->name));
            }
        }
    }

    /// Templates written in place bear their holder's name; those with a name of their own have their own turn.
    void CheckInside(const Value& value, const Template& holder, Node& root)
    {
        if (const auto* inner = dynamic_cast<Template*>(value.IfObject()); inner && inner->Name() == holder.Name())
        {
            // The inner Check moves `place` to its own components. Without putting it back,
            // problems in the remaining fields of the outer component would be reported under the
            // wrong name.
            const std::string outerPlace = place;
            Check(*inner, &root);
            place = outerPlace;
        }
        else if (const auto* table = dynamic_cast<Table*>(value.IfObject()))
        {
            // A vector of records, such as Holder::slots, arrives as a table too, and its items
            // then reach CheckFields as boxes. Values of other kinds end the descent.
            for (const auto& [key, item] : table->Entries())
            {
                CheckInside(item, holder, root);
            }
        }
        else if (auto* record = dynamic_cast<Box*>(value.IfObject()))
        {
            CheckFields(*record, holder, root);
        }
    }

    void CheckResources(Component& component)
    {
        // The casts below do not exclude one another, as one component may be of several of these
        // kinds.
        if (auto* loader = dynamic_cast<UI::OrvelImageResLoader*>(&component))
        {
            const auto tasks = loader->GetResourcesForLoading();
            // A key whose resource type is unknown yields no task, so three keys with two tasks
            // are a problem even if both tasks load.
            Require(tasks.size() == loader->usedGroups.size() + loader->customGroups.size(), "resource type for a key");
            for (const ResourceLoadTask& task : tasks)
            {
                Require(Load(task.Type(), task.ResourceKey()), "resource " + task.ResourceKey());
            }
        }
        if (const auto* sprite = dynamic_cast<OrvelAbstractSprite*>(&component))
        {
            CheckSprite(sprite->ResType(), sprite->Group(), sprite->Sprite());
        }
        if (const auto* single = dynamic_cast<UI::SingleSpriteLoaderHelper*>(&component))
        {
            CheckSprite(ResourceType::Sprite, single->GroupName(), single->SpriteName());
        }
        if (const auto* control = dynamic_cast<UI::SpriteStateControl*>(&component))
        {
            // The control has just the names of its state sprites; their type and group come from
            // the image on the same node.
            CheckStateSprites(*control, component.GetComponent<UI::OrvelImage>());
        }
        if (dynamic_cast<UI::ImageSpinner*>(&component))
        {
            // With 8 frames this looks up sprites "0" to "6". With 0 or 1 it still looks up "0",
            // so the group is checked at least once.
            for (int frame = 0; frame < std::max(FieldOf<int>(component, "frames") - 1, 1); ++frame)
            {
                CheckSprite(FieldOf<ResourceType>(component, "spinnerResType"),
                            FieldOf<std::string>(component, "spinnerResGroup"), std::to_string(frame));
            }
        }
        if (const auto sound = FieldOf<std::string>(component, "soundClick"); !sound.empty())
        {
            Require(Load(ResourceType::Audio, sound), "sound " + sound);
        }
    }

    void CheckStateSprites(const UI::SpriteStateControl& control, const UI::OrvelImage* image)
    {
        for (const auto& name :
             {control.HighlightedSpriteName(), control.PressedSpriteName(), control.DisabledSpriteName()})
        {
            // An empty name means that the state has no sprite. For the others a missing image is
            // reported first, and the failed Require keeps the null image from being used.
            if (!name.empty() && Require(image, "image for the state sprite " + name))
            {
                CheckSprite(image->ResType(), image->Group(), name);
            }
        }
    }

    void CheckSprite(ResourceType type, const std::string& group, const std::string& name)
    {
        // A sprite that is not set is no mistake.
        if (name.empty())
        {
            return;
        }
        const std::string key = group.empty() ? name : group + ":" + name;
        // Kept as a function so that it runs after the group has loaded; only then can the group
        // be asked for its sprites.
        const auto groupHasIt = [&] {
            return ResManagerProvider::Get<IGraphGroupResource>(type)->GetResource(group)->TryGetLoadedSprite(name);
        };
        // A plain sprite loads by a key of its own, such as "common:face". Other types load the
        // whole group, which must then contain the name.
        Require(type == ResourceType::Sprite ? Load(type, key) : Load(type, group) && groupHasIt(), "sprite " + key);
    }

    void CheckString(const std::string& group, const std::string& key)
    {
        for (const std::string_view folder : LanguageFolders)
        {
            // One report for each language, so a string that both lack gives two problems.
            Require(knownStrings.contains(StringId(folder, group, key)),
                    fmt::format("string {}:{} in {}", group, key, folder));
        }
    }

    bool Load(ResourceType type, const std::string& key)
    {
        auto* manager = ResManagerProvider::Get(type);
        // Each key has a recipient of its own, as a sound shares its references with its group.
        return manager->HasResource(key, key) || manager->LoadResource(key, key, false, false);
    }

    // Returns what it was given, so callers can go on when the thing is there, and a miss does not
    // end the test.
    bool Require(bool found, const std::string& what)
    {
        if (!found)
        {
            problems.push_back(fmt::format("{}: no {}", place, what));
        }
        return found;
    }

    std::set<std::string> knownStrings;
    std::string place;
};

TEST_F(ContentTest, EveryTemplateBuildsAndFindsAllThatItNames)
{
    // Counted apart, so that neither the built-in templates nor the packs' can go missing unseen.
    int builtin = 0;
    int bundled = 0;
    // The assertion leaves this function alone: a template that cannot be loaded fails the test,
    // but the next ones still have their turn.
    const auto check = [&](const std::shared_ptr<Template>& content, const std::string& path, int& count) {
        ASSERT_TRUE(content) << path;
        Check(*content);
        ++count;
    };
    for (const std::string& path : BuiltinAssets::List("") | std::views::filter(IsTemplate))
    {
        check(BuiltinAssets::LoadTemplate(path), path, builtin);
    }
    for (const std::string& path : BundledPaths() | std::views::filter(IsTemplate))
    {
        check(AssetBundlesManager::Instance().FindTemplate(path), path, bundled);
    }
    EXPECT_GT(builtin, 0);
    EXPECT_GT(bundled, 0);
    EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "\n"));
}

TEST_F(ContentTest, EveryStringIsInEachLanguageWithTheSameArguments)
{
    // Leaves out the closing brace, so that "{0}" and "{0:N2}" both count as argument 0.
    const std::regex argument(R"(\{(\d+))");
    const std::set<std::string> files = StringsFiles();
    // Without any files the loops below would have nothing to compare and the test would pass.
    ASSERT_FALSE(files.empty()) << "no strings files were found to compare";
    for (const std::string& file : files)
    {
        // Each key, and each of its arguments, with the languages that have it.
        std::map<std::string, std::set<std::string_view>> languages;
        for (const std::string_view folder : LanguageFolders)
        {
            for (const auto& [key, text] : ReadStrings(folder, file))
            {
                languages[Strings::ToLower(key)].insert(folder);
                for (std::sregex_iterator use(text.begin(), text.end(), argument), end; use != end; ++use)
                {
                    // If "{1}" stands in one language's text alone, the entry "key, argument 1"
                    // has one folder instead of two and fails. Order and repeated use make no
                    // difference, as the set keeps each folder once.
                    languages[Strings::ToLower(key) + ", argument " + use->str(1)].insert(folder);
                }
            }
        }
        for (const auto& [entry, found] : languages)
        {
            // An entry exists because some language has it, so the set is never empty and its
            // first folder can be named. With two languages, that is the only one that has it.
            EXPECT_EQ(found.size(), LanguageFolders.size())
                << file << ": " << entry << " is only in " << *found.begin();
        }
    }
}

/// Has each kind of field that can be empty.
struct Holder final : Component
{
    struct Slot
    {
        static void Describe(Type<Slot>& type) { type.Field("icon", &Slot::icon); }

        Ref<Node> icon;
    };

    static void Describe(Type<Holder>& type)
    {
        type.Field("bound", &Holder::bound)
            .Field("extra", &Holder::extra)
            .Field("onDone", &Holder::onDone)
            .Field("row", &Holder::row)
            .Field("slots", &Holder::slots);
        // Just `extra` may stay empty. `onDone` needs no mention, as a callback is not looked up
        // by name.
        References::Optional(type, {"extra"});
    }

    Ref<Node> bound;
    Ref<Node> extra;
    Callback<void()> onDone;
    std::shared_ptr<Template> row;
    std::vector<Slot> slots;
};

class ContentCheckTest : public ContentTest
{
protected:
    // The base reads its strings from this small folder too, so the expected gaps do not depend on
    // the game's own content.
    ContentCheckTest() : ContentTest("test-content/kit_gallery") {}
};

TEST_F(ContentCheckTest, FindsEachKindOfMistake)
{
    Testing::ExpectError("unknown field 'colour'");
    Testing::ExpectError("Nowhere");
    Testing::AllowError("no_click");
    // The four components share one node, so the button's state sprites take their group "common"
    // from the OrvelImage. "button_disabled" exists and must raise no problem. The text names no
    // group and is looked up under "gallery", the template's name.
    Check(*Template::Parse("gallery", R"({"components": [
        {"class": "Image", "colour": "#ffffff"},
        {"class": "OrvelImage", "resourceType": "UISprite", "groupName": "common", "spriteName": "no_face"},
        {"class": "OrvelButton", "shiftedTransform": "Nowhere", "_pressedSpriteName": "no_dent",
         "_disabledSpriteName": "button_disabled", "soundClick": "preload:no_click"},
        {"class": "LocalizedText", "_key": "TITLE"}]})"));
    // The order counts as well: components come as written, and a button's sprites are checked
    // before its sound.
    EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("sprite common:no_face"), HasSubstr("sprite common:no_dent"),
                                               HasSubstr("sound preload:no_click"),
                                               HasSubstr("string gallery:TITLE in Assets/Languages/ru-RU/")));
}

TEST_F(ContentCheckTest, FindsNeededReferencesThatAreLeftOut)
{
    // Both the component and the record in its list need registering, or their fields could not be
    // read.
    RegisterType<Holder>();
    RegisterType<Holder::Slot>();
    // `bound` and the first slot point at the node itself. Left empty are `row`, the second slot's
    // `icon`, and `extra` and `onDone`, which may be; hence two problems for Holder, in the order
    // of its described fields.
    Check(*Template::Parse("gallery", R"({"components": [
        {"class": "Holder", "bound": ".", "slots": [{"icon": "."}, {}]}, {"class": "Win1BtnDlg"}]})"));
    // A window needs no buttons, but this dialog needs its OK.
    EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("Holder.row"), HasSubstr("Slot.icon"),
                                               HasSubstr("Win1BtnDlg.btnOk"), HasSubstr("Win1BtnDlg.msgText")));
}

} // namespace
} // namespace Game
