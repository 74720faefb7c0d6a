-- Widgets that place their children. Where no size is given, they are as large as their children need.
local nodes = require("kit.nodes")
local basics = require("kit.basics")

local layouts = {}

local OPTIONS = "spacing padding align sprite color raycast"
local GRID_OPTIONS = OPTIONS .. " cell columns"

local function group_node(options, group)
    nodes.merge(group, { padding = options.padding, align = options.align })
    local background = options.sprite
        and { basics.picture(options.sprite, { color = options.color, raycast = options.raycast }) }
    return nodes.make(options, { main = group, components = { background, group }, fits_content = true })
end

local function line(name, class)
    return nodes.widget(OPTIONS, { name = name, spacing = 16, align = "Center" }, function(options)
        local width, height = nodes.hand_sizes_to_group(options.children)
        return group_node(options,
            { class = class, spacing = options.spacing, controlWidth = width, controlHeight = height })
    end)
end

layouts.row = line("Row", "HorizontalLayoutGroup")
layouts.column = line("Column", "VerticalLayoutGroup")

--- Cells of one size, `cell` = { width, height }, in a number of `columns`.
layouts.grid = nodes.widget(GRID_OPTIONS, { name = "Grid", spacing = 12, align = "Top" }, function(options)
    local spacing = type(options.spacing) == "table" and options.spacing or { options.spacing, options.spacing }
    return group_node(options,
        { class = "GridLayoutGroup", cellSize = options.cell, spacing = spacing, columns = options.columns })
end)

--- A clipped area whose children, in the column "Content", scroll up and down; or, `horizontal`, in a row.
layouts.scroll = nodes.widget("horizontal spacing padding", { name = "Scroll" }, function(options)
    local across = options.horizontal or false
    local content = (across and layouts.row or layouts.column)({
        name = "Content",
        anchor = across and "left" or "top",
        align = across and "Left" or "Top",
        stretch = across and { top = 0 } or { left = 0 },
        spacing = options.spacing,
        padding = options.padding,
        options.children,
    })
    options.children = { content }
    local main = { class = "ScrollRect", content = "Content", horizontal = across, vertical = not across }
    return nodes.make(options, { main = main, components = { { class = "Image" }, { class = "RectMask" }, main } })
end)

--- A vertical recycling list. Its `class` and `fields` go on the node "Content"; its rows are `row_height` high.
--- The row that code copies must have `anchor = "top"` and `pivot = { 0.5, 1 }`, and be inactive if it is a child.
layouts.list = nodes.widget("row_height spacing padding", { name = "List", spacing = 12 }, function(options)
    local list = { class = options.class, scrollRect = "..", objectSize = { 0, options.row_height } }
    local content = basics.node({
        name = "Content",
        anchor = "top",
        pivot = { 0.5, 1 },
        stretch = { left = 0 },
        height = 0,
        components = {
            { class = "VerticalLayoutGroup", spacing = options.spacing, padding = options.padding, align = "Top" },
            nodes.merge(list, options.fields or {}),
        },
        options.children,
    })
    options.class, options.children = nil, { content }
    return nodes.make(options,
        { components = { { class = "Image" }, { class = "RectMask" }, { class = "ScrollRect", content = "Content" } } })
end)

return layouts
