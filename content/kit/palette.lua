-- The colours of the game, for art and for layouts alike.
local palette = {
    white = "#ffffff",
    text = "#5b3a21",
    text_soft = "#9c7443",
    outline = "#4a2b17",
    cream = "#fffaf0",
    cream_deep = "#fbebc8",
    edge = "#b9834a",
    edge_deep = "#8d5a2b",
    cell_light = "#f6e6c4",
    cell_dark = "#ecd5a5",
    dim = "#140c05b8",
    clear = "#00000000",
}

-- The colours of buttons, ribbons and bars: the face from top to bottom, the lip under it, and the outline of its text.
-- Green goes on, orange spends, blue navigates, red closes or warns.
palette.green = { top = "#8fdc4a", bottom = "#4fae26", lip = "#35821a", ink = "#2c6e14" }
palette.orange = { top = "#ffd45a", bottom = "#f79c1e", lip = "#c46f0c", ink = "#9c5408" }
palette.blue = { top = "#62c6ff", bottom = "#2b8fe0", lip = "#1c68b0", ink = "#17558f" }
palette.red = { top = "#ff8672", bottom = "#e8473a", lip = "#b02a22", ink = "#8f1f19" }
palette.grey = { top = "#cfc6b8", bottom = "#a39888", lip = "#7a6f60", ink = "#62584b" }
palette.disabled = { top = "#ddd6ca", bottom = "#c6bdae", lip = "#a59b8b", ink = "#8a8071" }

palette.accents = { "green", "orange", "blue", "red", "grey" }

--- The colour that lies `share` of the way from one "#rrggbb" to another.
function palette.mix(from, to, share)
    local mixed = "#"
    for at = 2, 6, 2 do
        local first, second = tonumber(from:sub(at, at + 1), 16), tonumber(to:sub(at, at + 1), 16)
        mixed = mixed .. ("%02x"):format(math.floor(first + (second - first) * share + 0.5))
    end
    return mixed
end

return palette
