-- The debug console: a panel that hangs from the top over everything, with the log, its filters and counters, and a
-- command line. It is closed at start; five fingers or the back-quote key open it.
local kit = require("kit")
local nodes = require("kit.nodes")
local palette = require("kit.palette")

local LINE = 48
local TOOLBAR = 60
local ROW = 30
local GRIP = 30
--- What stands before the command, and where the typed text and the status line begin after it.
local PROMPT = ">"
local TEXT_LEFT = 22 + 33

--- A filter: a box that hides its kind when ticked, the kind's count, and a dot of the kind's colour on the box's
--- corner while there are any.
local function filter(name, color, badge)
    local box = kit.checkbox { name = "Toggle" .. name, width = 44, height = 44, anchor = "left", x = 4 }
    nodes.component(box, "OrvelToggle").soundClick = ""
    return kit.node {
        name = name .. "Filter", width = 132, height = 50,
        box,
        kit.image { name = name .. "Alert", sprite = "badge_" .. badge, width = 18, height = 18, anchor = "left",
            x = 36, y = 15, active = false },
        kit.text { name = name .. "Count", text = "", color = color, font_size = 24, align = "Left",
            stretch = { left = 58, right = 0, top = 0 } },
    }
end

local function tool(name, text, color)
    -- Silent: the console may open before the click sound is loaded.
    return kit.button {
        name = name, text = text, color = color or "blue", width = 92, height = 48, font_size = 22, sound = "",
    }
end

local row = kit.node {
    name = "LogLine", anchor = "top", pivot = { 0.5, 1 }, stretch = { left = 0 }, height = ROW, active = false,
    components = { { class = "LogString", text = "Text", backImage = "Back" } },
    kit.dimmer { name = "Back", color = palette.cell_light, raycast = true },
    kit.text { name = "Text", text = "", font_size = 20, align = "Left", stretch = { left = 12, right = 8, top = 0 },
        fields = { wrap = false, autoFit = false, spacedColumns = true } },
}

local popup = kit.panel {
    name = "Popup", anchor = "top", pivot = { 0.5, 1 }, y = -120, width = 760, height = 420, active = false,
    components = { { class = "LogStringPopup", textObj = "PopupText" } },
    kit.text { name = "PopupText", text = "", font_size = 22, align = "TopLeft", stretch = 24,
        fields = { spacedColumns = true } },
}

-- Switched off until it first opens, so that its sprites load once the packs are open.
local panel = kit.with_resources(kit.node {
    name = "Panel", anchor = "top", pivot = { 0.5, 1 }, stretch = { left = 0 }, height = LINE, active = false,
    kit.node {
        name = "Body", stretch = true, class = "RectMask",
        kit.dimmer { name = "Backdrop", color = palette.cream .. "f4", raycast = true },
        kit.list {
            name = "Log", class = "DCOptimizedScrollView", row_height = ROW, spacing = 0,
            stretch = { left = 0, right = 0, top = 0, bottom = LINE + TOOLBAR },
            row,
        },
        kit.row {
            name = "Toolbar", anchor = "bottom", y = LINE, pivot = { 0.5, 0 }, stretch = { left = 8, right = 8 },
            height = TOOLBAR, spacing = 6,
            filter("Info", palette.text, "blue"), filter("Warn", palette.orange.lip, "orange"),
            filter("Error", palette.red.lip, "red"),
            tool("Home", "Top"), tool("End", "End"), tool("Clear", "Clear", "orange"), tool("Close", "Close", "red"),
        },
        kit.input {
            name = "CommandLine", class = "DCInputField", anchor = "bottom", pivot = { 0.5, 0 },
            stretch = { left = 0, right = 0 }, height = LINE, key = "", prompt = PROMPT, font_size = 30,
        },
        kit.text { name = "Status", text = "", font_size = 22, align = "Left", anchor = "bottom", pivot = { 0.5, 0 },
            stretch = { left = TEXT_LEFT, right = 22 }, height = LINE, fields = { wrap = false, autoFit = false } },
    },
    -- The suggestions for what is typed hang under the command line, each as wide as its text, so that they show
    -- however far the panel is pulled down.
    kit.column {
        name = "Completion", sprite = "inset", anchor = "bottom_left", pivot = { 0, 1 }, x = TEXT_LEFT - 16, y = -34,
        padding = { 16, 8 }, spacing = 0, align = "Left", active = false,
        kit.text { name = "Suggestion", text = "", font_size = 26, align = "Left",
            fields = { wrap = false, autoFit = false, markup = false } },
    },
    -- Under the panel, where it takes no taps from the command line and its handle stays off the typed text.
    kit.node {
        name = "Grip", anchor = "bottom", pivot = { 0.5, 1 }, y = -GRIP, stretch = { left = 0 }, height = GRIP,
        raycast = true,
        class = "DragHandler",
        kit.dimmer { name = "Handle", color = palette.edge, stretch = false, width = 120, height = 8, y = 4 },
    },
})

return kit.canvas {
    name = "DebugConsole",
    fields = { sortingLayer = "OverUI", sortingOrder = 5000 },
    components = { {
        class = "DebugConsole",
        color1 = palette.cell_light,
        color2 = palette.cell_dark,
        logColor = palette.text,
        warnColor = palette.orange.lip,
        errorColor = palette.red.lip,
        mainPanel = "Panel",
        dragPanel = "Grip",
        optimizedScrollView = "Log/Content",
        scrollrect = "Log",
        logStringTemplate = "LogLine",
        logStringPopupTemplate = "Popup",
        inputField = "CommandLine",
        logTextField = "Status",
        inputTextField = "CommandLine/Viewport/Label",
        acPanel = "Completion",
        acStringObj = "Suggestion",
        toggleInfo = "ToggleInfo",
        toggleWarn = "ToggleWarn",
        toggleError = "ToggleError",
        infoAlert = "InfoAlert",
        warnAlert = "WarnAlert",
        errorAlert = "ErrorAlert",
        infoCountText = "InfoCount",
        warnCountText = "WarnCount",
        errorCountText = "ErrorCount",
        alertSign = "AlertSign",
        btnHome = "Home",
        btnEnd = "End",
        btnClear = "Clear",
        btnClose = "Close",
    } },
    panel,
    popup,
    -- Of plain colour, since it may show before the packs are open: an error line of a save that cannot be read. It
    -- lies over the screens and the first loading screen, in a corner that they leave free, but under the windows,
    -- which cover it as they cover the screen, so that it never takes a tap meant for a window's close button.
    kit.dimmer {
        name = "AlertSign", color = palette.red.lip, stretch = false, width = 56, height = 56, anchor = "top_right",
        x = -20, y = -140, raycast = true, active = false,
        components = {
            { class = "Canvas", overrideSorting = true, sortingLayer = "UI", sortingOrder = 950 },
            { class = "Button", transition = "None" },
        },
        kit.text { name = "Mark", text = "!", style = "light", font_size = 34, align = "Center", stretch = true },
    },
}
