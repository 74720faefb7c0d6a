-- Widgets that show a figure or a state.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local controls = require("kit.controls")
local layouts = require("kit.layouts")

local indicators = {}

local BAR_HEIGHT, PILL_HEIGHT = 36, 48

--- A bar with the filled image "Fill" and the text "Label". With `slider`, a Slider on the bar drives the fill.
indicators.progress = nodes.widget("value color text slider",
    { name = "Progress", width = 420, height = BAR_HEIGHT, value = 0, color = "green" },
    function(options)
        local scale = options.height / BAR_HEIGHT
        local slider = options.slider
            and { class = "Slider", value = options.value, fill = "Fill", interactable = false, transition = "None" }
        return nodes.make(options, {
            main = slider,
            components = { { basics.picture("bar_track", { borderScale = scale }) }, slider },
            children = {
                basics.image({
                    name = "Fill",
                    sprite = "bar_" .. options.color,
                    stretch = 4 * scale,
                    fields = { type = "Filled", fill = options.value, fillKeepsEnd = true, borderScale = scale },
                }),
                basics.text({
                    name = "Label",
                    text = options.text,
                    style = "light",
                    font_size = math.floor(options.height * 0.66),
                    stretch = true,
                }),
            },
        })
    end)

--- The component that drives a `badge` widget below its node. On a button's own node, a tap clears the count.
function indicators.badge_component(name)
    return { class = "Badge", _badgeName = name, _badgeIcon = "Disc", _badgeText = "Count" }
end

--- A round count on its parent's top right corner. With `badge`, it shows the stored badge of that name.
indicators.badge = nodes.widget("badge text color",
    { name = "Badge", width = 46, height = 46, anchor = "top_right", x = 14, y = 14, color = "red", floating = true },
    function(options)
        local main = options.badge and indicators.badge_component(options.badge)
        local count = basics.text({
            name = "Count",
            text = options.text,
            style = options.color,
            font_size = math.floor(options.height * 0.58),
            stretch = { left = 5, right = 5, bottom = 2 },
            fields = { wrap = false },
        })
        local disc = basics.image({
            name = "Disc",
            sprite = "badge_" .. options.color,
            stretch = true,
            fields = { borderScale = options.height / PILL_HEIGHT },
            count,
        })
        return nodes.make(options, { main = main, components = { main }, children = { disc } })
    end)

--- A dark pill with "Icon" on its left end, the text "Row/Field/Value" and, with `plus`, the button "Row/Plus" on its
--- right end. `value_components` go beside the text. The caller's children go into "Field", which takes the button's
--- room while that is hidden.
indicators.counter = nodes.widget("icon text plus value_components",
    { name = "Counter", width = 190, height = PILL_HEIGHT },
    function(options)
        local side = options.height
        local field = basics.node({
            name = "Field",
            height = side,
            components = { { class = "LayoutElement", flexible = { 1, 0 } } },
            basics.text({
                name = "Value",
                text = options.text,
                style = "light",
                font_size = math.floor(side * 0.64),
                -- Clear of the icon, which reaches a little into the field.
                stretch = { left = side / 8, right = side / 8, top = 0 },
                fields = { wrap = false, outline = 0 },
                components = options.value_components,
            }),
            options.children,
        })
        local plus = options.plus and controls.icon_button({
            name = "Plus",
            color = "green",
            icon = "glyph_plus",
            size = side,
            components = { { class = "LayoutElement", preferred = { side, side } } },
        })
        options.children = {
            layouts.row({
                stretch = { left = side * 1.02, right = -2, top = 0 },
                spacing = 0,
                fields = { controlWidth = true },
                field,
                plus,
            }),
            basics.icon({ sprite = options.icon, size = side * 1.42, anchor = "left", x = -side * 0.38 }),
        }
        return nodes.make(options, { components = { basics.picture("pill", { borderScale = side / PILL_HEIGHT }) } })
    end)

--- The turning sign of waiting. It shows once code calls `Show`.
indicators.spinner = nodes.widget("", { name = "Spinner", width = 96, height = 96 }, function(options)
    local main = {
        class = "ImageSpinner",
        outputImage = "Wheel",
        spinnerResGroup = "spinner",
        spinnerResType = "UISprite",
        frames = 1,
        loopTime = 1.1,
        color = "#ffffff",
    }
    local wheel = basics.icon({ name = "Wheel", stretch = true })
    return nodes.make(options, { main = main, components = { main }, children = { wheel } })
end)

--- The time left of a countdown: a clock before the text "Time", on one line, in an inset row named `name` ("Timer").
--- `size` is the clock's (44) and `font_size` the text's (32).
function indicators.countdown(options)
    return layouts.row({
        name = options.name or "Timer",
        sprite = "inset",
        padding = { 24, 10 },
        spacing = 12,
        basics.icon({ sprite = "clock", size = options.size or 44 }),
        basics.text({
            name = "Time", text = "0:00:00", font_size = options.font_size or 32, width = 200, height = 44,
            fields = { wrap = false },
        }),
    })
end

return indicators
