-- Every widget of the kit on one screen.
local kit = require("kit")

local function reward(icon, amount)
    local figure = kit.text { text = amount, style = "light" }
    return kit.column { spacing = 0, kit.icon { sprite = icon, size = 96 }, figure }
end

local cards = {}
for index, sprite in ipairs { "card", "card_green", "card_blue", "card_orange", "card", "card", "card" } do
    cards[index] = kit.tappable { sprite = sprite, size = 120, kit.icon { sprite = "gift", size = 84, y = 3 } }
end

local window = kit.window {
    class = "gallery",
    title = "TITLE",
    y = 20,
    kit.text { text = 'A long line wraps, and may show <sprite name="gold_icon"> icons. Кириллица тоже.' },
    kit.row {
        name = "Rewards", sprite = "inset", width = 560, padding = 18, spacing = 60,
        reward("gold_icon", "120"), reward("energy_icon", "25"), reward("infinite_energy_icon", "15m"),
    },
    kit.progress { value = 0.6, text = "6 / 10", width = 560 },
    kit.slider { value = 0.7, width = 560 },
    kit.row { kit.toggle { on = true }, kit.toggle {}, kit.checkbox { on = true }, kit.checkbox {}, kit.spinner {} },
    kit.input { key = "HINT", width = 560 },
    kit.scroll { horizontal = true, width = 560, height = 124, spacing = 6, cards },
    kit.row {
        kit.button { name = "Ok", text = "Claim", width = 270 },
        kit.button { text = "1,250", icon = "gold_icon", color = "orange", width = 270 },
    },
}

-- Only the look of a window is wanted, without a class behind it.
for index, component in ipairs(window.components) do
    if component.class == "gallery" then
        table.remove(window.components, index)
    end
end

return kit.with_resources(kit.canvas {
    name = "gallery",
    kit.dimmer { color = "#62b8f0" },
    kit.icon_button { icon = "glyph_back", anchor = "top_left", x = 16, y = -14 },
    kit.row {
        anchor = "top_right", x = -24, y = -28, spacing = 36,
        kit.counter { icon = "energy_icon", text = "84", plus = true },
        kit.counter { icon = "gold_icon", text = "1,250", plus = true },
        kit.counter { icon = "diamonds_icon", text = "30" },
    },
    window,
    kit.grid {
        anchor = "bottom", y = 24, columns = 4, cell = { 180, 64 },
        kit.button { text = "Blue", color = "blue", height = 64, kit.badge { text = "2" } },
        kit.button { text = "Red", color = "red", height = 64 },
        kit.button { text = "Grey", color = "grey", height = 64 },
        kit.button { text = "Off", height = 64, fields = { interactable = false } },
    },
}, { "Audio:preload" })
