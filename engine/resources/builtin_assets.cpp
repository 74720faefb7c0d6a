#include "engine/resources/builtin_assets.h"

#include "engine/core/app_langs.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/core/console.h"
#include "platform/objects/template.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem
{

namespace
{

struct OpenedBundle
{
    std::filesystem::path file;
    /// Null when the file is missing or damaged.
    std::shared_ptr<ZipPack> pack;
};

OpenedBundle opened;

/// The languages are chosen before the catalogue is up, from the built-in "AppLangs"; the core asks through this.
[[maybe_unused]] const bool langsReaderInstalled = (AppLangs::SetAssetReader(&BuiltinAssets::LoadText), true);

const ZipPack* Bundle()
{
    if (auto file = Folders::Content() / BuiltinAssets::FileName; file != opened.file)
    {
        opened.pack = Files::IsFile(file) ? ZipPack::OpenFromPath(file.string()) : nullptr;
        opened.file = std::move(file);
    }
    return opened.pack.get();
}

std::optional<std::string> FindEntry(std::string_view path)
{
    const ZipPack* bundle = Bundle();
    if (!bundle)
    {
        return std::nullopt;
    }
    if (bundle->HasEntry(path))
    {
        return std::string(path);
    }
    for (const std::string& entry : bundle->EntriesNames())
    {
        if (Strings::EqualsIgnoreCase(std::string_view(entry).substr(0, entry.rfind('.')), path))
        {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace

bool BuiltinAssets::Has(std::string_view path)
{
    return FindEntry(path).has_value();
}

std::optional<std::string> BuiltinAssets::LoadText(std::string_view path)
{
    const auto bytes = LoadBytes(path);
    if (!bytes)
    {
        return std::nullopt;
    }
    return std::string(Utf8::SkipByteOrderMark({reinterpret_cast<const char*>(bytes->data()), bytes->size()}));
}

std::optional<std::vector<std::uint8_t>> BuiltinAssets::LoadBytes(std::string_view path)
{
    const auto entry = FindEntry(path);
    return entry ? Bundle()->GetEntryData(*entry) : std::nullopt;
}

std::shared_ptr<Template> BuiltinAssets::LoadTemplate(std::string_view path)
{
    const auto text = LoadText(path);
    auto parsed = text ? Template::Parse(std::string(path), *text, &BuiltinAssets::LoadTemplate) : nullptr;
    if (text && !parsed)
    {
        Console::Error(Format("BuiltinAssets: Asset '{0}' of bundle '{1}' is not a template", path, Bundle()->Name()));
    }
    return parsed;
}

std::vector<std::string> BuiltinAssets::List(std::string_view folder)
{
    std::vector<std::string> paths;
    if (const ZipPack* bundle = Bundle())
    {
        const std::string prefix = folder.empty() ? "" : std::string(Strings::TrimEnd(folder, "/")) + '/';
        std::ranges::copy_if(bundle->EntriesNames(), std::back_inserter(paths),
                             [&](const std::string& entry) { return Strings::StartsWithIgnoreCase(entry, prefix); });
        std::ranges::sort(paths);
    }
    return paths;
}

void BuiltinAssets::Reset()
{
    opened = {};
}

} // namespace OrvelEngine::ResourceSystem
