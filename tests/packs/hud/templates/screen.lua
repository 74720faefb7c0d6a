-- The HUD, and one of each widget that shows rewards, prices and badges.
local kit = require("kit")
local hud = require("kit.hud")
local rewards = require("kit.rewards")

local function energy_with_bar()
    return kit.progress {
        name = "EnergyBar", slider = true, y = 380, active = false,
        kit.text { name = "Figure", components = { { class = "EnergyInfo", energyBar = "EnergyBar" } } },
    }
end

return kit.canvas {
    kit.dimmer { color = "#62c6ff", raycast = false },
    hud.bar {
        hud.corner_button { name = "Shop", icon = "gear", components = { { class = "BankButton", button = "." } } },
    },
    energy_with_bar(),
    kit.node {
        name = "Cover", x = 33, y = -71, active = false,
        hud.counter { name = "SecondGold", currency = "gold", placing = "slave", pivot = { 0.2, 0.9 } },
    },
    kit.node {
        name = "Spins", y = 300, active = false,
        kit.text { name = "SpinsText", components = { { class = "SpinsPanel", panelRoot = "Spins" } } },
    },
    rewards.row { name = "Row", inset = true, y = 150 },
    rewards.text { name = "Words" },
    rewards.currency_button { name = "Sell", text = "Sell", prefix = "x", y = -150 },
    rewards.price_button { name = "Buy", y = -270 },
    kit.button { name = "News", text = "News", y = -390, components = { kit.badge_component("news") }, kit.badge {} },
}
