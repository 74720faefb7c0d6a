-- What the cards of the areas window are made of.
local palette = require("kit.palette")
local svg = require("kit.svg")

local function dot(colors)
    return svg.sprite(32, 32, {
        svg.vertical("face", { colors.top, colors.bottom }),
        svg.circle(16, 17, 14, colors.lip),
        svg.circle(16, 15, 12.5, "url(#face)"),
    })
end

--- The head of one of the cast, in a round frame.
local function medallion(name)
    local portrait = require(("art.ui.portrait_%s.%s"):format(name, name))[name]
    return svg.sprite(104, 104, {
        svg.vertical("backing", { "#d9f2ff", "#8fd0f7" }),
        svg.element("clipPath", { id = "disc", svg.circle(52, 51, 43, "#000000") }),
        svg.circle(52, 53, 50, palette.edge_deep),
        svg.circle(52, 51, 48, palette.cream),
        svg.circle(52, 51, 43, "url(#backing)"),
        svg.element("g", {
            clip_path = "url(#disc)",
            svg.element("g", { transform = "translate(-6 7) scale(0.28)", portrait.svg }),
        }),
    })
end

local sprites = {
    areas_path_on = dot(palette.green),
    areas_path_off = dot(palette.disabled),
    areas_stamp = svg.sprite(120, 120, {
        svg.vertical("seal", { palette.green.top, palette.green.bottom }),
        svg.circle(60, 62, 56, palette.green.ink),
        svg.circle(60, 59, 53, palette.white),
        svg.circle(60, 59, 46, "url(#seal)"),
        svg.path("M38 62L54 78 84 45", svg.stroke(palette.green.ink, 15)),
        svg.path("M38 59L54 75 84 42", svg.stroke(palette.white, 12)),
    }),
}
for _, name in ipairs({ "poppy", "rose", "bruno", "finn" }) do
    sprites["areas_char_" .. name] = medallion(name)
end
return sprites
