/*
 * Builds and compares paths, addresses and version strings by cutting them into pieces and joining
 * them again. Relative and sibling paths go through the canonical form first, so that equal places
 * have equal pieces. Nothing here looks at the files themselves; only the current directory is
 * asked for, to complete a path that has no root.
 */
#include "engine/core/paths.h"

#include "engine/core/logger.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace OrvelEngine::Utils
{
namespace
{

/// The characters that delimit the pieces of a path: "/" and "\".
constexpr std::string_view CombineSplitParams = "/\\";
constexpr std::string_view JarPrefix = "jar:file:///";

/// The non-empty runs between separators.
std::vector<std::string> SplitPath(std::string_view path)
{
    return Strings::SplitAny(path, CombineSplitParams, Strings::SplitOptions::RemoveEmpty);
}

bool StartsWithDrive(std::string_view path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// A missing piece counts as 0, so "1.2" equals "1.2.0". A piece that is there but does not parse
// gives no value, which the caller treats as an error.
std::optional<int> VersionPiece(const std::vector<std::string>& pieces, std::size_t index)
{
    return index < pieces.size() ? Strings::ParseInt(pieces[index]) : 0;
}

} // namespace

std::string PathCombine(std::span<const std::string_view> args)
{
    if (args.size() < 2)
    {
        throw std::invalid_argument("More than one parameter is required!");
    }

    std::string path;
    std::string_view first = args.front();
    if (first.starts_with('/'))
    {
        path = "/";
    }
    if (Strings::ContainsIgnoreCase(first, JarPrefix))
    {
        path += JarPrefix;
        first.remove_prefix(JarPrefix.size());
    }

    // What is in the path so far is the root. The final trim compares against this length, so that
    // "/" joined with "" stays "/".
    const std::size_t rootLength = path.size();
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        for (const std::string& piece : SplitPath(i == 0 ? first : args[i]))
        {
            path.append(piece).push_back('/');
        }
    }
    // The path keeps its last delimiter only when the last piece ends with one.
    const std::string_view last = args.back();
    // Each piece was added with a slash behind it, so the last one is surplus unless the caller
    // wrote it: "a" and "b/" give "a/b/", while "a" and "" give "a".
    if (path.size() > rootLength && (last.empty() || CombineSplitParams.find(last.back()) == std::string_view::npos))
    {
        path.pop_back();
    }
    return path;
}

std::string GetCanonicalPath(std::string_view path)
{
    const bool hasDrive = StartsWithDrive(path);
    const std::string absolute = hasDrive || path.starts_with('/')
                                     ? std::string(path)
                                     : PathCombine(std::filesystem::current_path().string(), path);

    std::vector<std::string> taken;
    // The drive is itself a piece and must survive "..": "c:/../a" gives "c:/a". Without a drive,
    // a ".." at the root is dropped just the same, so "/../a" gives "/a".
    const std::size_t rootPieces = hasDrive ? 1 : 0;
    for (std::string& piece : SplitPath(absolute))
    {
        if (piece == "..")
        {
            if (taken.size() > rootPieces)
            {
                taken.pop_back();
            }
        }
        else if (piece != ".")
        {
            taken.push_back(std::move(piece));
        }
    }

    if (!hasDrive)
    {
        return "/" + Strings::Join(taken, "/");
    }
    // A path with a drive has a first piece of at least two characters that is never popped, so
    // the index is valid. Lower case makes "C:/x" and "c:/x" the same path.
    taken[0][0] = static_cast<char>(std::tolower(static_cast<unsigned char>(taken[0][0])));
    return Strings::Join(taken, "/");
}

std::string MakeRelativePath(std::string_view path, std::string_view relativeToDir)
{
    const std::vector<std::string> target = SplitPath(GetCanonicalPath(path));
    const std::vector<std::string> base = SplitPath(GetCanonicalPath(relativeToDir));
    const auto [targetRest, baseRest] = std::ranges::mismatch(target, base);

    // One ".." climbs out of each base piece past the common start; the rest of the target
    // follows. "/a/b" relative to "/a/b/c/d" gives "../..", and equal paths give an empty string.
    std::vector<std::string> pieces(static_cast<std::size_t>(base.end() - baseRest), "..");
    pieces.insert(pieces.end(), targetRest, target.end());
    return Strings::Join(pieces, "/");
}

std::string AddTailToDirectoryPath(std::string_view directoryPath, std::string_view tail)
{
    // The canonical form has no slash at its end, so the tail joins the last name even for
    // "/data/res/".
    return GetCanonicalPath(directoryPath).append(tail);
}

std::string UriCombine(std::span<const std::string_view> uriParts)
{
    std::string uri;
    for (std::size_t i = 0; i < uriParts.size(); ++i)
    {
        std::string_view part = uriParts[i];
        if (part.empty())
        {
            EngineLog.Error(part.data() == nullptr ? "One of uri is NULL!" : "One of uri is empty!");
            continue;
        }
        if (i > 0)
        {
            // The search gives npos for a part of separators alone; the minimum keeps the removal
            // within the part.
            part.remove_prefix(std::min(part.find_first_not_of(CombineSplitParams), part.size()));
        }
        // npos + 1 is 0, which empties a part made of separators alone.
        part = part.substr(0, part.find_last_not_of(CombineSplitParams) + 1);
        // A first part of "/" is empty by now but still adds its slash, so "/" and "a" give "/a".
        if (i == 0 || !part.empty())
        {
            uri.append(part).push_back('/');
        }
    }
    if (!uri.empty())
    {
        uri.pop_back();
    }
    return uri;
}

int CompareVersions(std::string_view version1, std::string_view version2)
{
    const std::vector<std::string> pieces1 = Strings::Split(version1, '.');
    const std::vector<std::string> pieces2 = Strings::Split(version2, '.');
    for (std::size_t i = 0; i < std::max(pieces1.size(), pieces2.size()); ++i)
    {
        const std::optional<int> number1 = VersionPiece(pieces1, i);
        const std::optional<int> number2 = VersionPiece(pieces2, i);
        // Pieces are checked as they are reached, so an earlier difference decides first: "2.x"
        // against "1.0" gives 1 without an error.
        if (!number1 || !number2)
        {
            EngineLog.ErrorFormat("CompareVersions: error parsing version string: '{0}' is not in a correct format.",
                                  number1 ? version2 : version1);
            return 0;
        }
        // The numbers are compared, not the text, so "1.10" is above "1.9".
        if (*number1 != *number2)
        {
            return *number1 > *number2 ? 1 : -1;
        }
    }
    return 0;
}

} // namespace OrvelEngine::Utils
