/*
 * Searches a lower-cased copy of the path but copies the pieces between matches from the path
 * itself, so their case survives.
 */
#include "engine/media/video/language_path.h"

#include "engine/core/vocabulary.h"
#include "platform/text/strings.h"

namespace OrvelEngine::Video
{

std::string LanguagePath(std::string_view path, std::string_view language)
{
    constexpr std::string_view InternalFolder = "gamedata";
    const std::string folder = "Languages/" + std::string(language);
    const std::string lower = Strings::ToLower(path);
    std::string result;
    std::size_t from = 0;
    for (std::size_t found = lower.find(InternalFolder); found != std::string::npos;
         found = lower.find(InternalFolder, from))
    {
        // For "Data/GameData/a.txt" and "fr", the match at 5 appends "Data/" and "Languages/fr";
        // the rest from 13 follows after the loop.
        result.append(path.substr(from, found - from)).append(folder);
        from = found + InternalFolder.size();
    }
    return result.append(path.substr(from));
}

} // namespace OrvelEngine::Video
