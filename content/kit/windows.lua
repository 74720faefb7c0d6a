-- The frame that all windows share.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local controls = require("kit.controls")

local windows = {}

local RIBBON_HEIGHT = 112
local EMBLEM_SIZE = 116
--- From the panel's rectangle to its content: left, right, top and bottom. A title takes more of the top.
local PADDING = { 50, 50, 56, 60 }
local TITLED_PADDING = { 50, 50, 92, 60 }

--- A banner with the text "Title".
windows.ribbon = nodes.widget("color text key",
    { name = "Ribbon", width = 560, height = RIBBON_HEIGHT, color = "red" },
    function(options)
        local scale = options.height / RIBBON_HEIGHT
        local title = basics.text({
            name = "Title",
            text = options.text,
            key = options.key,
            style = options.color,
            font_size = math.floor(46 * scale),
            -- Clear of the banner's rounded ends, where a long title would touch its edge.
            stretch = { left = 72 * scale, right = 72 * scale, top = 8 * scale, bottom = 28 * scale },
        })
        return nodes.make(options, {
            components = { basics.picture("ribbon_" .. options.color, { borderScale = scale, raycast = true }) },
            children = { title },
        })
    end)

--- A round sign with a glyph, for a window that has no title.
local function emblem(glyph, color)
    return basics.image({
        name = "Emblem",
        sprite = "button_round_" .. (color or "blue"),
        size = EMBLEM_SIZE,
        anchor = "top",
        y = EMBLEM_SIZE / 2 - 10,
        floating = true,
        raycast = true,
        fields = { type = "Simple" },
        basics.icon({ sprite = glyph, size = EMBLEM_SIZE * 0.68, y = 5 }),
    })
end

--- The root of a window: a panel with the component `class` and its `fields`.
---   title: the string key of its ribbon, or true when code sets the text; `color` is the ribbon's;
---   emblem: in place of a title, a sprite on a round sign, such as "glyph_info";
---   close: false leaves out the close button;
---   resources: what it needs besides the sprites it shows, such as "Audio:shop".
--- Without a `height`, its children form a column, `spacing` apart, and it is as high as they need. With one, they
--- place themselves.
windows.window = nodes.widget("title emblem color close resources spacing",
    { width = 700, close = true, spacing = 28 },
    function(options)
        options.name = (options.class or error("a window needs its class")):match("[^.:]+$")
        local main = { titleText = options.title and "Ribbon/Title", btnClose = options.close and "CloseButton" or nil }
        -- A window under another shows neither title nor close button, so that titles never stack.
        local covered = {}
        if options.title then
            covered[#covered + 1] = "Ribbon"
        end
        if options.close then
            covered[#covered + 1] = "CloseButton"
        end
        main.hiddenWhenCovered = #covered > 0 and covered or nil
        local column
        if not options.height then
            local width, height = nodes.hand_sizes_to_group(options.children)
            column = {
                class = "VerticalLayoutGroup",
                align = "Top",
                spacing = options.spacing,
                padding = (options.title or options.emblem) and TITLED_PADDING or PADDING,
                controlWidth = width,
                controlHeight = height,
            }
        end
        options.children = {
            options.children,
            options.title and windows.ribbon({
                key = options.title ~= true and options.title or nil,
                color = options.color,
                width = options.width - 130,
                anchor = "top",
                y = 42,
                floating = true,
            }),
            options.emblem and emblem(options.emblem, options.color),
            options.close and controls.close_button({ anchor = "top_right", x = 14, y = 20, floating = true }),
        }
        main.class = options.class
        local window = nodes.make(options, {
            main = main,
            components = { { class = "CanvasGroup" }, { basics.picture("panel", { raycast = true }) }, column, main },
            fits_content = true,
        })
        return basics.with_resources(window, options.resources)
    end)

return windows
