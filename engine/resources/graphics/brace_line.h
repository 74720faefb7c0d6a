#pragma once

#include "engine/core/vocabulary.h"

#include <optional>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// A view of one line of a sprite list or a layout list: `name {Key=1 2; Other=3 4}`.
class BraceLine
{
public:
    explicit BraceLine(std::string_view line);

    /// The text before the first space; empty when the line has none.
    std::string_view Name() const { return name; }

    /// What stands between a marker such as "Rect=" and the next "}" or ";". Nothing when the line has no name, no
    /// brace or no such value.
    std::optional<std::string_view> FindValue(std::string_view marker) const;

    /// The value as exactly `count` integers with single spaces between them, else nothing.
    std::optional<std::vector<int>> FindNumbers(std::string_view marker, std::size_t count) const;

private:
    std::string_view name;
    std::string_view values;
};

} // namespace OrvelEngine::ResourceSystem
