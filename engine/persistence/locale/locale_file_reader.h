#pragma once

#include "engine/core/vocabulary.h"
#include "platform/text/maps.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// Texts by key, in the order in which they were loaded.
using StringTable = IgnoreCaseMap<std::string>;

/// Gives the text of a file by its content path, or nothing when there is no such file.
using LocaleTextSource = std::function<std::optional<std::string>(const std::string& path)>;

/// Reads a strings file, and the files it includes, into a table in which the first definition of a key wins.
///
///     ; a comment
///     #include "/common/buttons"
///     TITLE = Two\nlines
///     THOUSANDS_SEPARATOR = " "
class LocaleFileReader
{
public:
    static constexpr char CommentToken = ';';
    static constexpr char KeyValueSeparator = '=';

    /// A fallback file only fills the gaps of a translation, so keys that the table already has are no error in it.
    LocaleFileReader(const LocaleTextSource& source, StringTable& target, bool isFallback);

    /// `path` has no extension. False when the file is missing, which is not logged, or has a syntax error.
    bool Read(const std::string& path);

private:
    /// The file's own keys. Its includes go straight into the target.
    std::optional<StringTable> ReadLocaleOptimized(const std::string& path, std::string_view text);
    bool TryInclude(const std::string& path, std::string_view line);

    const LocaleTextSource& source;
    StringTable& target;
    bool isFallback;
    std::vector<std::string> openFiles;
};

} // namespace OrvelEngine
