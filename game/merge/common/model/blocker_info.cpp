/*
 * Turns the text form of a blocker into its parts and back. The result of TryCreate tells whether
 * the text was valid, not whether there is a blocker, so a caller has to look at info as well.
 */
#include "game/merge/common/model/blocker_info.h"

#include "engine/core/logger.h"
#include "game/merge/common/model/data_mapper.h"
#include "platform/text/strings.h"

namespace Game::MergeGames::Common
{
namespace
{
const ConsoleLogger Logger("BlockerInfo");
}

bool BlockerInfo::TryCreate(std::string_view text, std::optional<BlockerInfo>& info)
{
    // Clears what the caller passed in, so no old blocker is left after a failure.
    info.reset();
    if (text.empty())
    {
        return true;
    }

    const auto pieces = DataMapper::SplitString(text, '.');
    // A wrong number of pieces and a level that is no number both end as a missing level.
    // "A3.2.1a" gives level 2.
    const auto level = pieces.size() == 3 ? Strings::ParseInt(pieces[1]) : std::nullopt;
    if (!level)
    {
        Logger.Error("Incorrect blocker info");
    }
    else if (*level < 1)
    {
        Logger.ErrorFormat("Incorrect blocker level \"{0}\"", text);
    }
    else if (pieces[0].empty())
    {
        Logger.Error("Incorrect blocker item key \"\"");
    }
    else if (pieces[2].empty())
    {
        Logger.Error("Incorrect blocker view key \"\"");
    }
    else
    {
        info = BlockerInfo{*level, pieces[0], pieces[2]};
    }
    return info.has_value();
}

std::string BlockerInfo::ToString() const
{
    // The quotation marks are part of the result, and TryCreate would take them into the keys.
    return Format("\"{0}.{1}.{2}\"", ItemKey, Level, ViewKey);
}

} // namespace Game::MergeGames::Common
