-- Granny Rose's advice. All of it is the button that dismisses it.
local kit = require("kit")
local basics = require("kit.basics")

return kit.tappable {
    name = "tutorial_popup", sprite = "card", width = 764, height = 116,
    components = { { class = "CanvasGroup" }, { class = "TutorialPopupView", canvasGroup = ".", message = "Message" } },
    kit.node {
        name = "Guide", size = 128, anchor = "bottom_left", x = 8, y = 2,
        components = { { class = "Image", raycast = false }, basics.sprite("CharacterView", "portrait_rose:rose") },
    },
    kit.text {
        name = "Message", font_size = 30, align = "Left", stretch = { left = 138, right = 76, top = 10, bottom = 16 },
    },
    kit.icon {
        name = "Dismiss", sprite = "button_round_grey", size = 46, anchor = "right", x = -20, y = 3,
        kit.icon { name = "Sign", sprite = "glyph_close", size = 30, y = 2 },
    },
}
