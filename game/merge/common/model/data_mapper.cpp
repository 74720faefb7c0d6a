/*
 * Converts between item keys and their chain and level, and splits delimited text. Parsing goes in
 * two steps, first the form of the key and then the number, and each failure is logged with its
 * own message and ends in an empty result. The script versions registered in Describe wrap the
 * same methods.
 */
#include "game/merge/common/model/data_mapper.h"

#include "engine/core/logger.h"
#include "game/economy/board_rewards.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{
namespace
{

const ConsoleLogger Logger("DataMapper");

} // namespace

void DataMapper::Describe(Type<DataMapper>& type)
{
    type.StaticMethod("IsValidItemKey", &DataMapper::IsValidItemKey)
        .StaticMethod("TryParseBoardItemKey",
                      [](std::string_view key) {
                          // A script gets several results: true, chain and level for a good key,
                          // or a single false.
                          const auto parts = TryParseBoardItemKey(key);
                          return parts ? VarArgs{true, parts->type, parts->level} : VarArgs{Value(false)};
                      })
        .StaticMethod("ToKey", [](const IBoardItem& item) { return ToKey(item); })
        .StaticMethod("ToKey", [](std::string_view chain, int level) { return ToKey(chain, level); })
        .StaticMethod("SplitString", [](std::string_view input, std::string_view delimiter) {
            // Only the first character of the script's delimiter counts, and an empty delimiter
            // makes at() throw.
            return SplitString(input, delimiter.at(0));
        });
}

// Checks the form alone and converts nothing, so a level of ten digits passes here whatever its
// size.
bool DataMapper::IsValidItemKey(std::string_view key)
{
    return Types::MatchBoardItemKey(key).has_value();
}

std::optional<ItemKeyParts> DataMapper::TryParseBoardItemKey(std::string_view itemKey)
{
    if (itemKey.empty())
    {
        Logger.Error("TryParseBoardItemKey. itemKey is null or empty");
        return std::nullopt;
    }
    const auto texts = Types::MatchBoardItemKey(itemKey);
    if (!texts)
    {
        Logger.ErrorFormat("TryParseBoardItemKey. Incorrect item key format \"{0}\"", itemKey);
        return std::nullopt;
    }
    // A matching form does not prove that the level fits an int: 9999999999 has ten digits but
    // exceeds 2147483647.
    const auto level = Strings::ParseInt(texts->digits);
    if (!level)
    {
        Logger.ErrorFormat("TryParseBoardItemKey. Parse level error \"{0}\"", texts->digits);
        return std::nullopt;
    }
    return ItemKeyParts{std::string(texts->chain), *level};
}

std::string DataMapper::ToKey(const IBoardItem& item)
{
    return ToKey(item.Type(), item.Level());
}

std::string DataMapper::ToKey(std::string_view type, int level)
{
    return std::string(type) + std::to_string(level);
}

std::vector<std::string> DataMapper::SplitString(std::string_view input, char delimiter)
{
    return input.empty() ? std::vector<std::string>() : Strings::Split(input, delimiter);
}

void DataMapper::LogFailure(const std::exception& exception)
{
    Logger.Error(exception);
}

} // namespace Game::MergeGames::Common
