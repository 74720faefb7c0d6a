#pragma once

#include "game/merge/common/model/board_item.h"
#include "platform/json/json_mapper.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::MergeGames::Common
{

/// An item key taken apart: "ab12" is level 12 of the chain "ab".
struct ItemKeyParts
{
    std::string type;
    int level = 0;

    bool operator==(const ItemKeyParts&) const = default;
};

/// Checks, splits and builds item keys: one to four ASCII letters, then the level in one to ten digits.
class DataMapper
{
public:
    /// Stands in stored rows and level maps for a cell under a blocker. It is no item key.
    static constexpr const char* BlockedKey = "#";
    /// A stored item carries only what differs from a plain one.
    static constexpr JsonOptions JsonSettings{.omitDefaults = true};

    static void Describe(Type<DataMapper>& type);

    static bool IsValidItemKey(std::string_view key);
    /// A failure is logged.
    static std::optional<ItemKeyParts> TryParseBoardItemKey(std::string_view itemKey);
    static std::string ToKey(const IBoardItem& item);
    static std::string ToKey(std::string_view type, int level);

    template <class Model>
    static std::string ToJson(const Model& model)
    {
        return ToJsonText(model, JsonSettings);
    }

    /// ToJson that logs a failure instead of throwing.
    template <class Model>
    static std::optional<std::string> TryConvert(const Model& model)
    {
        try
        {
            return ToJson(model);
        }
        catch (const std::exception& exception)
        {
            LogFailure(exception);
            return std::nullopt;
        }
    }

    /// Keeps empty pieces and trims nothing. An empty text has no pieces.
    static std::vector<std::string> SplitString(std::string_view input, char delimiter);

private:
    static void LogFailure(const std::exception& exception);
};

} // namespace Game::MergeGames::Common
