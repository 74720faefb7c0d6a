local kit = require("kit")

local fields = { devPanel = "DevPanel" }

--- Each control is named after the window's field that holds it.
local function action(name, key, color)
    fields[name] = name
    return kit.button { name = name, key = key, color = color or "blue", width = 288, height = 76, font_size = 28 }
end

local function switch(name, key)
    fields[name] = name
    return kit.row { kit.text { key = key, align = "Left", width = 400, height = 60 }, kit.toggle { name = name } }
end

return kit.window {
    class = "WinCheats",
    title = "TITLE",
    color = "orange",
    fields = fields,
    kit.grid {
        cell = { 288, 76 },
        columns = 2,
        spacing = 16,
        action("btnAddDiamonds", "ADD_DIAMONDS", "green"),
        action("btnAddGold", "ADD_GOLD", "green"),
        action("btnReloadChapter", "RELOAD_CHAPTER"),
        action("btnRestartChapter", "RESTART_CHAPTER"),
        action("btnDestroyUnused", "DESTROY_UNUSED"),
        action("btnRestartGame", "RESTART_GAME"),
        action("btnResetSaves", "RESET_SAVES", "red"),
    },
    kit.column {
        name = "DevPanel",
        sprite = "inset",
        padding = { 32, 24 },
        switch("toggleFps", "SHOW_FPS"),
        switch("toggleLua", "SHOW_LUA"),
        switch("toggleScene", "SHOW_SCENE"),
    },
}
