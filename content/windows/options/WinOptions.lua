local kit = require("kit")

local WIDTH = 600

local function switch(name, icon, key)
    return kit.panel {
        name = name .. "Row", sprite = "inset", width = WIDTH, height = 108,
        kit.icon { sprite = icon, size = 72, anchor = "left", x = 24 },
        kit.text { key = key, font_size = 38, align = "Left", stretch = { left = 116, right = 160, top = 0 } },
        kit.toggle { name = name, anchor = "right", x = -26 },
    }
end

local function link(name, key)
    return kit.button { name = name, key = key, color = "blue", width = 290, height = 76, font_size = 28 }
end

return kit.window {
    class = "WinOptions", title = "TITLE", color = "blue", spacing = 20,
    fields = {
        tglMusic = "Music",
        tglSound = "Sound",
        btnChangeName = "ChangeName",
        btnSupport = "Support",
        btnSaveLoad = "SaveLoad",
        btnSignOut = "SignOut",
        btnSignOutIcon = "SignOut/Content/Icon",
        btnWatchIntro = "WatchIntro",
        btnTerms = "Terms",
        btnPolicy = "Policy",
        btnCopyId = "CopyId",
        playerId = "PlayerId",
        gameVersion = "Version",
    },
    switch("Music", "options:music", "MUSIC"),
    switch("Sound", "options:sound", "SOUNDS"),
    kit.button { name = "ChangeName", key = "BTN_CHANGE_NAME", icon = "options:name", width = WIDTH },
    kit.button { name = "SaveLoad", key = "BTN_SAVE_LOAD", width = WIDTH },
    kit.button { name = "SignOut", key = "common:BTN_LOGOUT", icon = "options:sign_out_google_icon", width = WIDTH },
    kit.button { name = "Support", key = "BTN_SUPPORT", icon = "options:support", width = WIDTH },
    kit.button { name = "WatchIntro", key = "BTN_WATCH_INTRO", icon = "options:play", width = WIDTH },
    kit.row { name = "Links", spacing = 20, link("Terms", "BTN_TERMS"), link("Policy", "BTN_POLICY") },
    kit.panel {
        name = "Player", sprite = "inset", width = WIDTH, height = 96,
        kit.text {
            name = "PlayerId", font_size = 22, align = "Left", stretch = { left = 26, right = 92, top = 0 },
            fields = { wrap = false },
        },
        kit.icon_button { name = "CopyId", icon = "options:copy", size = 66, anchor = "right", x = -16 },
    },
    kit.text { name = "Version", style = "soft", font_size = 26, width = WIDTH, height = 34 },
}
