-- The fortune wheel: eight sectors under a fixed pointer, a running light on the rim, the token timer and the two
-- spin buttons. The code puts one sector view per prize under "Wheel" and turns each into its place.
local kit = require("kit")
local rewards = require("kit.rewards")

local SIDE = 560
--- From the centre to the middle of a sector's prize.
local PRIZE_RADIUS = 150
--- From the centre to the lamps of the rim, where the running light begins, at the top.
local LAMP_RADIUS = 254

local function art(name)
    return "fortune_wheel_win:" .. name
end

local sector = kit.node {
    name = "Sector", stretch = true,
    components = { { class = "FortuneWheelSector", rewardsPanel = "Prize" } },
    rewards.row {
        name = "Prize", y = PRIZE_RADIUS, icon_size = 76, spacing = 0, class = "FortuneWheelRewPanel",
        fields = { rewardTemplateSingle = rewards.view { icon_size = 116, fields = { hideTextForSingleLb = true } } },
    },
}

return kit.window {
    class = "WinFortuneWheel", title = "TITLE", color = "red", width = 720, spacing = 18,
    fields = {
        sectorsCount = 8, lightsCount = 16,
        wheel = "Wheel", lightBulb = "Bulb", sectorHighlightRt = "Highlight",
        btnSpin = "Spin", btnAdSpin = "AdSpin", timerText = "Timer",
        sectorTemplate = sector,
    },
    kit.node {
        name = "WheelBlock", size = SIDE,
        kit.image { name = "Rim", sprite = art("rim"), stretch = true },
        kit.node {
            name = "Wheel", stretch = true,
            kit.image { name = "Face", sprite = art("face"), stretch = true },
            kit.image { name = "Highlight", sprite = art("highlight"), stretch = true },
        },
        kit.node {
            name = "Lights", stretch = true,
            kit.image { name = "Bulb", sprite = art("bulb"), size = 48, y = LAMP_RADIUS },
        },
        kit.icon { name = "Hub", sprite = art("hub"), size = 120 },
        kit.icon { name = "Pointer", sprite = art("pointer"), width = 80, height = 112, anchor = "top", y = 34 },
    },
    kit.text { name = "Timer", style = "soft", font_size = 32, width = 560, height = 44 },
    kit.row {
        name = "Buttons", spacing = 24,
        rewards.price_button { name = "Spin", width = 300 },
        kit.button {
            name = "AdSpin", key = "BTN_AD_SPIN", icon = art("video"), icon_size = 56, color = "green", width = 300,
            font_size = 36,
        },
    },
}
