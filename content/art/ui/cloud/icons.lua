local svg = require("kit.svg")

--- The sign of an outside account on a white disc, for the sign-in buttons.
local function provider(letter, color)
    return svg.sprite(72, 72, {
        svg.circle(36, 36, 33, { fill = "#ffffff", stroke = color, stroke_width = 4 }),
        svg.element("text", {
            x = 36, y = 51, font_family = "Nunito", font_size = 44, text_anchor = "middle", fill = color, letter,
        }),
    })
end

return {
    provider_facebook = provider("f", "#2f6fd6"),
    provider_apple = provider("A", "#3a3a40"),
    provider_google = provider("G", "#e0523f"),
    cloud = { icon = "cloud", size = 110 },
    device = { icon = "mobile-phone", size = 110 },
    account = { icon = "bust-in-silhouette", size = 110 },
    level = { icon = "chart-increasing", size = 56 },
}
