-- How the golden pass works, in three steps.
local kit = require("kit")

local function step(sprite, key)
    return kit.row {
        sprite = "inset", padding = { 20, 12 }, spacing = 20,
        kit.icon { sprite = "golden_pass_help_win:" .. sprite, size = 110 },
        kit.text { key = key, width = 420, height = 110, font_size = 30, align = "Left" },
    }
end

return kit.window {
    class = "WinGoldenPassHelp", title = "TITLE", color = "blue", width = 680, spacing = 18,
    fields = { btnOk = "Ok" },
    step("step_keys", "STEP_KEYS"),
    step("step_rewards", "STEP_REWARDS"),
    step("step_crown", "STEP_CROWN"),
    kit.button { name = "Ok", key = "common:BTN_OK", color = "green", width = 300, height = 96 },
}
