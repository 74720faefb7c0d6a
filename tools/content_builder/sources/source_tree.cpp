/*
 * Keeps a map from content path to disk path and answers lookups by folder or by name. The
 * constructor scans the pack's folder before Borrow can add base files, and as neither replaces an
 * entry, the first one stays. List reads that map, whereas Find asks the disk. The Source methods
 * take a content path apart and turn a word in the file into a line number for errors.
 */
#include "tools/content_builder/sources/source_tree.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace Content
{

namespace
{

// Skips hits inside longer names: for fps in "maxfps = fps" the hit at 3 follows an x, so the
// result is 9.
size_t FindWord(std::string_view text, std::string_view word)
{
    const auto isNamePart = [&](size_t at) {
        return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
    };
    size_t at = text.find(word);
    while (at != std::string_view::npos && ((at > 0 && isNamePart(at - 1)) || isNamePart(at + word.size())))
    {
        at = text.find(word, at + 1);
    }
    return at;
}

} // namespace

std::string Source::ReadText() const
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::string text = Read();
    text.erase(0, text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
    return text;
}

fs::path Source::Below(int folders) const
{
    fs::path rest;
    for (const fs::path& part : name)
    {
        // Below(1) of windows/WinPause.lua skips one part and leaves WinPause.lua. Skipping more
        // parts than there are leaves an empty path.
        if (folders-- <= 0)
        {
            rest /= part;
        }
    }
    return rest;
}

std::string Source::Folder(int depth) const
{
    const fs::path rest = Below(depth);
    if (!rest.has_parent_path())
    {
        throw Error("this file belongs in a folder below " + name.parent_path().string());
    }
    return rest.begin()->string();
}

ContentError Source::Error(const std::string& reason, std::string_view word) const
{
    const Bytes text = word.empty() ? Bytes() : Read();
    const size_t at = FindWord(text, word);
    const auto linesBefore = at == Bytes::npos ? 0 : std::count(text.data(), text.data() + at, '\n');
    return {file.string(), static_cast<int>(linesBefore) + 1, reason};
}

SourceTree::SourceTree(fs::path root, fs::path base) : root(std::move(root)), base(std::move(base))
{
    // The parameter has been moved from by now, so the member must be named.
    AddFolder(this->root, this->root);
}

bool SourceTree::Borrow(const std::string& name)
{
    const fs::path path = base / name;
    if (fs::is_directory(path))
    {
        AddFolder(base, path);
    }
    else if (fs::exists(path))
    {
        files.emplace(name, path);
    }
    return fs::exists(path);
}

std::vector<Source> SourceTree::List(const std::string& folder) const
{
    const std::string prefix = folder + "/";
    std::vector<Source> found;
    // Sorted keys put all matches side by side, and the slash in the prefix keeps strings2/ out of
    // a listing of strings.
    for (auto entry = files.lower_bound(prefix); entry != files.end() && entry->first.starts_with(prefix); ++entry)
    {
        found.push_back({entry->first, entry->second});
    }
    return found;
}

std::optional<Source> SourceTree::Find(const std::string& name) const
{
    for (const fs::path& folder : {root, base})
    {
        // An empty base is skipped, or the name would be looked up in the working directory.
        if (!folder.empty() && fs::is_regular_file(folder / name))
        {
            return Source{name, folder / name};
        }
    }
    return std::nullopt;
}

void SourceTree::AddFolder(const fs::path& from, const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string fileName = entry.path().filename().string();
        const bool leftByEditor = fileName.starts_with('.') || fileName.ends_with('~');
        if (entry.is_regular_file() && !leftByEditor)
        {
            files.emplace(entry.path().lexically_relative(from).string(), entry.path());
        }
    }
}

} // namespace Content
