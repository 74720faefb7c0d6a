-- The two loading screens of the first scene.
local kit = require("kit")
local nodes = require("kit.nodes")

local FIELDS = {
    lsObject = "Screen",
    lsCaption = "Caption",
    lsInfoText = "Info",
    lsBar = "Bar",
    lsPercentage = "Bar/Label",
}

local function logo()
    return kit.image { name = "Logo", sprite = "loading:logo", width = 720, height = 460, anchor = "top", y = -70 }
end

local function shade()
    return kit.image {
        name = "Shade", sprite = "loading:shade", anchor = "bottom", stretch = { left = 0 }, height = 400,
    }
end

--- A line of text, `y` above the bottom of its parent.
local function line(y, font_size, options)
    return kit.text(nodes.merge({
        style = "light", font_size = font_size, width = 700, height = font_size * 1.5, anchor = "bottom", y = y,
    }, options))
end

--- The spinner on a cream disc, which keeps it legible on any picture.
local function spinner(options)
    local node = kit.spinner(nodes.merge({ size = 80, options[1] }, options))
    table.insert(node.children, 1, kit.image { name = "Disc", sprite = "loading:disc", stretch = -24 })
    return node
end

--- Everything that `lsObject` switches on: it stops taps, and lists the sprites to load.
local function screen(children)
    return kit.with_resources(kit.node {
        name = "Screen", stretch = true, raycast = true, active = false,
        children,
        line(190, 38, { name = "Caption" }),
        kit.progress { name = "Bar", slider = true, width = 600, height = 54, anchor = "bottom", y = 120 },
        line(30, 28, { name = "Info" }),
    })
end

-- Just under the windows, because the consent dialog opens over it.
local initial = kit.canvas {
    name = "LoadingScreenInitial",
    fields = { sortingLayer = "UI", sortingOrder = 900 },
    components = {
        nodes.merge({
            class = "LoadingScreenInitial",
            regularLoadingScreen = "LoadingScreen",
            lsSpinner = "Spinner",
            lsBackground = "Background",
        }, FIELDS),
    },
    screen {
        kit.image { name = "Background", stretch = true },
        shade(),
        logo(),
        spinner { anchor = "bottom", y = 160, line(-80, 36, { key = "LoadingScreenInitial:LOADING" }) },
    },
}

local regular = kit.canvas {
    name = "LoadingScreen",
    fields = { sortingLayer = "OverUI", sortingOrder = 1000 },
    components = {
        nodes.merge({
            class = "LoadingScreen",
            lsBackdrop = "Backdrop",
            lsFastObject = "Quick",
            lsFastBackImage = "QuickShade",
            lsFastSpinner = "Spinner",
        }, FIELDS),
    },
    -- The backdrop's picture is loaded only while the screen shows.
    screen { kit.image { name = "Backdrop", stretch = true, shade(), logo() } },
    kit.node {
        name = "Quick", stretch = true, active = false,
        kit.dimmer { name = "QuickShade", color = "#140c05", raycast = false },
        kit.spinner { active = false },
    },
}

-- The overlay is outside `lsObject` so that it can fade out, but its spinner is loaded with the rest.
nodes.component(regular.children[1], "OrvelImageResLoader").customGroups = { "UISprite:spinner" }

return { initial = initial, regular = regular }
