-- Plain nodes, pictures and texts.
local nodes = require("kit.nodes")
local palette = require("kit.palette")

local basics = {}

basics.SHARED_GROUP = "common"

--- The component that names a sprite. The key is "name" for a shared sprite, "group:name" for one of a UI group, and
--- "Type:group:name" for any other, such as "Sprite:items:seed_1". Without a key, code sets the sprite.
function basics.sprite(class, key)
    local parts = {}
    for part in (key or ""):gmatch("[^:]+") do
        table.insert(parts, 1, part)
    end
    return {
        class = class,
        spriteName = parts[1] or "",
        groupName = parts[2] or basics.SHARED_GROUP,
        resourceType = parts[3] or "UISprite",
    }
end

--- The two components that show a sprite in the UI. A sprite with a border is sliced.
function basics.picture(key, fields)
    return nodes.merge({ class = "Image", type = "Sliced", raycast = false }, fields or {}),
        basics.sprite("OrvelImage", key)
end

local function collect_groups(value, found)
    local group, kind = value.groupName or value.spinnerResGroup, value.resourceType or value.spinnerResType
    if group and kind and (kind ~= "Sprite" or value.spriteName ~= "") then
        found[kind .. ":" .. group .. (kind == "Sprite" and ":" .. value.spriteName or "")] = true
    end
    for _, inner in pairs(value) do
        if type(inner) == "table" then
            collect_groups(inner, found)
        end
    end
    return found
end

--- Adds to `root` the loader of every sprite group used below it, and of the `extra` keys, such as "Audio:shop".
function basics.with_resources(root, extra)
    local used = {}
    for key in pairs(collect_groups(root, {})) do
        used[#used + 1] = key
    end
    table.sort(used)
    table.insert(root.components, { class = "OrvelImageResLoader", usedGroups = used, customGroups = extra })
    return root
end

--- An empty rectangle. With `raycast` it takes taps and drags.
basics.node = nodes.widget("raycast", { name = "Node" }, function(options)
    return nodes.make(options, { components = { options.raycast and { class = "Image" } } })
end)

local function image(defaults, fields)
    return nodes.widget("sprite color raycast", defaults, function(options)
        local main, sprite = basics.picture(options.sprite, fields)
        nodes.merge(main, { color = options.color, raycast = options.raycast })
        return nodes.make(options, { main = main, components = { main, sprite } })
    end)
end

--- A sprite that fills its rectangle.
basics.image = image({ name = "Image" })
--- A sprite that keeps its proportions.
basics.icon = image({ name = "Icon" }, { type = "Simple", preserveAspect = true })
--- A surface that stops taps: the sprite "panel", or "card", "card_green", "inset", "frame"...
basics.panel = image({ name = "Panel", sprite = "panel", raycast = true })

--- A plain colour, by default the shade behind windows, over all of its parent.
basics.dimmer = nodes.widget("color raycast", { name = "Dimmer", stretch = true }, function(options)
    local main = { class = "Image", solid = true, color = options.color or palette.dim, raycast = options.raycast }
    return nodes.make(options, { main = main, components = { main } })
end)

local TEXT_STYLES = {
    body = { color = palette.text },
    soft = { color = palette.text_soft },
    light = { color = palette.white, outline = 0.1, outlineDrop = 0.04, outlineColor = palette.outline },
}
for _, accent in ipairs(palette.accents) do
    TEXT_STYLES[accent] = nodes.merge({}, TEXT_STYLES.light, { outlineColor = palette[accent].ink })
end

--- A literal `text`, or the string `key`: "KEY" in the group of the window or the root node, or "group:KEY". Its
--- `style` is "body", "soft", "light" (white, outlined) or the accent colour that it lies on. With a height it shrinks
--- to fit its rectangle; without one the rectangle grows to fit the text.
basics.text = nodes.widget("text key style font_size color align", { name = "Text", style = "body", font_size = 32 },
    function(options)
        local style = TEXT_STYLES[options.style] or error(("unknown text style '%s'"):format(options.style))
        local main = nodes.merge({ class = "Text" }, style, {
            text = options.text,
            size = options.font_size,
            color = options.color,
            align = options.align,
        })
        local group, key = (options.key or ""):match("^(.-):?([^:]*)$")
        local node = nodes.make(options, {
            main = main,
            components = { main, options.key and { class = "LocalizedText", _key = key, _group = group } },
            fits_content = true,
        })
        if not nodes.component(node, "SizeFitter") then
            nodes.merge(main, { autoFit = true, minSize = math.floor(options.font_size / 2) }, options.fields or {})
        end
        return node
    end)

--- A root canvas of 810 x 1440 units. Without a `camera` it is drawn over all cameras, in screen pixels.
basics.canvas = nodes.widget("camera", { name = "Canvas" }, function(options)
    local main = { class = "Canvas", mode = options.camera and "Camera" or "Overlay", camera = options.camera }
    return nodes.make(options, { main = main, components = { main, { class = "CanvasScaler" } } })
end)

return basics
