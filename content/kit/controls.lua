-- What the player presses, drags and types into.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local palette = require("kit.palette")

local controls = {}

local CLICK = "preload:menu_click"
--- Lower than this, a button takes the sprite with the smaller corners.
local LARGE_BUTTON = 80
--- A finger needs this much; smaller controls take taps around them as well.
local TOUCH_SIZE = 80

--- What a pressed button loses on each side; a press on its very edge must still end on it.
local PRESS_INSET = 0.02

local function hit_margin(options)
    return math.max(options.width * PRESS_INSET, (TOUCH_SIZE - math.min(options.width, options.height)) / 2)
end

local function press_animation()
    return { class = "OrvelButtonScaleAnimation", target = ".", button = "." }
end

local function button_content(options, lip)
    local has_caption = options.text or options.key
    local margin = options.height * 0.2
    local icon_size = options.icon_size or math.min(options.width, options.height) * 0.72
    local icon = options.icon and basics.icon({
        sprite = options.icon,
        size = icon_size,
        anchor = has_caption and "left" or "center",
        x = has_caption and margin or 0,
    })
    local caption = has_caption and basics.text({
        name = "Caption",
        text = options.text,
        key = options.key,
        style = options.color,
        font_size = options.font_size or math.min(math.floor(options.height * 0.44), 52),
        -- Beside an icon the caption keeps half a margin clear of it, and above and below it keeps clear of the
        -- button's rim, so that a long caption shrinks to one line before it wraps into two that fill the face.
        stretch = {
            left = margin + (icon and icon_size + margin / 2 or 0),
            right = margin,
            top = options.height / 10,
            bottom = options.height / 10,
        },
    })
    return basics.node({ name = "Content", stretch = { left = 0, bottom = lip }, icon, caption, options.children })
end

local function button(options)
    local family = options.round and "button_round" or options.height < LARGE_BUTTON and "button_small" or "button"
    local lip = family == "button" and 9 or math.floor(options.height / 10)
    local face = family .. "_" .. options.color
    local has_caption = options.text or options.key
    local main = {
        class = has_caption and "OrvelTextButton" or "OrvelButton",
        transition = "SpriteSwap",
        _highlightedSpriteName = face .. "_hover",
        _pressedSpriteName = face .. "_pressed",
        _disabledSpriteName = family .. "_disabled",
        _text = has_caption and "Caption" or nil,
        _disabledOutlineColor = has_caption and palette.grey.ink or nil,
        shiftedTransform = "Content",
        shiftAmount = { 0, -lip / 2, 0 },
        soundClick = options.sound or CLICK,
    }
    -- A small square button is its sprite scaled, which keeps the corners in proportion.
    local scaled = options.width == options.height and options.height < LARGE_BUTTON
    local image = { type = scaled and "Simple" or "Sliced", raycast = true, hitMargin = hit_margin(options) }
    options.children = { button_content(options, lip) }
    local components = { { basics.picture(face, image) }, main, press_animation() }
    return nodes.make(options, { main = main, components = components })
end

local BUTTON_OPTIONS = "color text key font_size icon icon_size round sound"

--- A glossy button with a caption (`text` or `key`), an `icon`, or both. Its children sink with it when it is pressed.
controls.button = nodes.widget(BUTTON_OPTIONS, { name = "Button", color = "green", width = 320, height = 96 }, button)
controls.icon_button = nodes.widget(BUTTON_OPTIONS, { name = "Button", color = "blue", size = 76 }, button)
controls.close_button = nodes.widget(BUTTON_OPTIONS,
    { name = "CloseButton", color = "red", icon = "glyph_close", icon_size = 52, round = true, size = 76 }, button)

--- Makes a button of any picture, such as a card, or of just its children.
controls.tappable = nodes.widget("sprite sound", { name = "Button" }, function(options)
    local main = { class = "OrvelButton", transition = "None", soundClick = options.sound or CLICK }
    local picture = { basics.picture(options.sprite, { raycast = true }) }
    return nodes.make(options, { main = main, components = { picture, main, press_animation() } })
end)

local function toggle(off_sprite, mark)
    return function(options)
        local main = {
            class = "OrvelToggle",
            transition = "None",
            isOn = options.on,
            onMark = "On",
            soundClick = CLICK,
        }
        local picture = { basics.picture(off_sprite, { raycast = true, hitMargin = hit_margin(options) }) }
        local on = basics.image(nodes.merge({ name = "On", active = options.on or false }, mark))
        return nodes.make(options, { main = main, components = { picture, main }, children = { on } })
    end
end

controls.toggle = nodes.widget("on", { name = "Toggle", width = 112, height = 60 },
    toggle("switch_off", { sprite = "switch_on", stretch = true }))
controls.checkbox = nodes.widget("on", { name = "Checkbox", width = 60, height = 60 },
    toggle("field", { sprite = "tick", width = 60, height = 56, x = 5, y = 5 }))

--- A value from 0 to 1 between two buttons that move it by `step`.
controls.slider = nodes.widget("value step", { name = "Slider", width = 460, height = 60, value = 1, step = 0.1 },
    function(options)
        local side, knob = options.height, 56
        local track = basics.node({
            name = "Scrollbar",
            stretch = { left = side + 10, right = side + 10, top = 0 },
            raycast = true,
            class = "Scrollbar",
            fields = { value = options.value, handle = "Knob", transition = "None" },
            basics.image({
                name = "Track",
                sprite = "bar_track",
                stretch = { left = 6, right = 6 },
                height = 30,
                fields = { borderScale = 30 / 36 },
                basics.image({
                    name = "Line",
                    sprite = "slider_line",
                    stretch = 5,
                    fields = { type = "Filled", fill = options.value },
                }),
            }),
            basics.node({
                name = "Travel",
                stretch = { left = knob / 2, right = knob / 2, top = 0 },
                basics.image({ name = "Knob", sprite = "knob", size = knob, raycast = true }),
            }),
        })
        local main = {
            class = "OptionSlider",
            scrollbar = "Scrollbar",
            btnMin = "Less",
            btnMax = "More",
            sliderLine = "Line",
            stepValue = options.step,
        }
        return nodes.make(options, {
            main = main,
            components = { main },
            children = {
                controls.icon_button({ name = "Less", icon = "glyph_minus", size = side, anchor = "left" }),
                controls.icon_button({ name = "More", icon = "glyph_plus", size = side, anchor = "right" }),
                track,
            },
        })
    end)

--- A line of text to type. `key` is the hint shown while it is empty; a `prompt`, such as ">", stands before what is
--- typed.
controls.input = nodes.widget("key limit prompt font_size",
    { name = "Input", width = 520, height = 84, font_size = 36 }, function(options)
    local function line(fields)
        local plain = { wrap = false, autoFit = false, markup = false }
        return basics.text(nodes.merge(
            { stretch = true, align = "Left", font_size = options.font_size, fields = plain }, fields))
    end
    local left = options.prompt and 22 + math.ceil(options.font_size * 1.1) or 22
    local main = {
        class = "InputField",
        transition = "None",
        label = "Label",
        placeholder = "Placeholder",
        limit = options.limit,
    }
    return nodes.make(options, {
        main = main,
        components = { { basics.picture("field", { raycast = true }) }, main },
        children = {
            options.prompt and basics.text({
                name = "Prompt", text = options.prompt, style = "soft", font_size = options.font_size, align = "Left",
                anchor = "left", x = 22, width = left - 22, height = options.font_size,
                fields = { wrap = false, autoFit = false, markup = false },
            }) or nil,
            basics.node({
                name = "Viewport",
                stretch = { left = left, right = 22, top = 8, bottom = 4 },
                class = "RectMask",
                line({ name = "Placeholder", key = options.key, color = palette.grey.bottom }),
                line({ name = "Label" }),
            }),
        },
    })
end)

return controls
