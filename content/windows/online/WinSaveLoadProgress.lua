-- The sign-ins that keep the progress in the cloud.
local kit = require("kit")

local WIDTH = 560

local function provider(name, key, color)
    return kit.button {
        name = name, key = key, color = color, icon = "cloud:provider_" .. name:lower(), width = WIDTH, height = 100,
        font_size = 34,
    }
end

return kit.window {
    class = "WinSaveLoadProgress", title = "TITLE", color = "blue", spacing = 22,
    fields = { btnFacebook = "Facebook", btnApple = "Apple", btnGoogle = "Google", orElement = "Or" },
    kit.icon { sprite = "cloud:cloud", size = 130 },
    kit.text { key = "MESSAGE", width = 580, font_size = 32 },
    provider("Facebook", "BTN_FACEBOOK", "blue"),
    kit.text { name = "Or", key = "OR", style = "soft", font_size = 30, width = 200, height = 40 },
    provider("Apple", "BTN_APPLE", "grey"),
    provider("Google", "BTN_GOOGLE", "green"),
}
