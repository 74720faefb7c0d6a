local svg = require("kit.svg")

--- A letter on a disc, for the account that the player is signed in with.
local function account(letter, color)
    return svg.sprite(64, 64, {
        svg.circle(32, 32, 29, { fill = color, stroke = "#ffffff", stroke_width = 4 }),
        svg.element("text", {
            x = 32, y = 46, font_family = "Nunito", font_size = 40, text_anchor = "middle", fill = "#ffffff", letter,
        }),
    })
end

return {
    music = { icon = "musical-notes", size = 80, saturation = 3, brightness = 1.9 },
    sound = { icon = "bell", size = 80 },
    copy = { icon = "clipboard", size = 64 },
    name = { icon = "pencil", size = 72 },
    play = { icon = "film-frames", size = 72 },
    support = { icon = "envelope-with-arrow", size = 72 },
    sign_out_fb_icon = account("f", "#2f6fd6"),
    sign_out_apple_icon = account("A", "#3a3a40"),
    sign_out_google_icon = account("G", "#e0523f"),
}
