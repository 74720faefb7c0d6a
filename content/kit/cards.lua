-- Widgets of the card collections.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local controls = require("kit.controls")
local indicators = require("kit.indicators")
local layouts = require("kit.layouts")
local palette = require("kit.palette")

local cards = {}

local CARD_WIDTH, CARD_HEIGHT = 300, 400
local MOST_STARS = 5

local function stars(unit)
    local handler = { class = "CollectionItemStarsHandler", starsObjects = {}, starsInactive = {}, starsActive = {} }
    local slots = {}
    for index = 1, MOST_STARS do
        local name = "Star" .. index
        slots[index] = basics.node({
            name = name,
            size = 58 * unit,
            basics.icon({ name = "Empty", sprite = "star_empty", stretch = true }),
            basics.icon({ name = "Full", sprite = "star", stretch = true }),
        })
        handler.starsObjects[index] = name
        handler.starsInactive[index] = name .. "/Empty"
        handler.starsActive[index] = name .. "/Full"
    end
    return layouts.row({
        name = "Stars", anchor = "top", y = 8 * unit, width = 280 * unit, height = 58 * unit, spacing = -6 * unit,
        components = { handler },
        slots,
    })
end

--- A coloured label with the text "Label" on the picture's lower edge.
local function tag(name, color, unit, options)
    local height = 50 * unit
    return basics.image({
        name = name, sprite = "badge_" .. color, anchor = options.anchor, x = options.x * unit, y = 100 * unit,
        width = options.width * unit, height = height, rotation = options.rotation,
        fields = { borderScale = height / 48 },
        basics.text({
            name = "Label", key = options.key, style = color, font_size = math.floor(30 * unit),
            stretch = { left = 10 * unit, right = 10 * unit, bottom = 3 * unit }, fields = { wrap = false },
        }),
    })
end

--- A CollectionItemView of any `width`. With `tappable` it is a button.
cards.card = nodes.widget("tappable", { name = "Card", width = CARD_WIDTH }, function(options)
    local unit = options.width / CARD_WIDTH
    local function face(name, sprite)
        return basics.icon({ name = name, sprite = "collections_common:" .. sprite, stretch = true })
    end
    local view = {
        class = "CollectionItemView", canvasGroup = ".", button = options.tappable and "." or nil, image = "Picture",
        frameNormal = "Frame", frameRestricted = "GoldenFrame", starsHandler = "Stars", text = "Name",
        dupsPanel = "Duplicates", dupsText = "Duplicates/Label", newBadge = "Badge", notShowOnBack = { "Front" },
    }
    return (options.tappable and controls.tappable or basics.node)({
        name = options.name, x = options.x, y = options.y, width = options.width, height = CARD_HEIGHT * unit,
        components = { { class = "CanvasGroup" }, view },
        face("Back", "card_back"),
        basics.node({
            name = "Front",
            stretch = true,
            face("Frame", "frame_normal"),
            face("GoldenFrame", "frame_restricted"),
            basics.icon({ name = "Picture", size = 260 * unit, anchor = "top", y = -34 * unit }),
            stars(unit),
            basics.text({
                name = "Name", font_size = math.floor(37 * unit), anchor = "bottom", y = 18 * unit,
                width = 264 * unit, height = 82 * unit, fields = { lineHeight = 1 },
            }),
            tag("Duplicates", "blue", unit, { anchor = "bottom_right", x = -10, width = 84 }),
            basics.node({
                name = "Badge", stretch = true, class = "ItemCardBadge", fields = { _badgeIcon = "New" },
                tag("New", "red", unit,
                    { anchor = "bottom_left", x = -4, width = 132, rotation = 6, key = "collections_common:NEW" }),
            }),
        }),
    })
end)

cards.COVER_WIDTH, cards.COVER_HEIGHT = 244, 350

--- A CollectionIcon. An `overview` is no button, and only as high as its picture and caption need.
cards.cover = nodes.widget("overview", { name = "Cover" }, function(options)
    local function footer(name, ...)
        return basics.node({ name = name, anchor = "bottom", y = 26, width = 200, height = 40, active = false, ... })
    end
    local spinner = indicators.spinner({ size = 72, fields = { spinnerResGroup = "spinner_white" } })
    local grayscale = { class = "ShaderEffectsUI", effectsList = { { name = "Grayscale", enabled = true } } }
    local icon = {
        class = "CollectionIcon", button = not options.overview and "." or nil, image = "Picture", spinner = "Spinner",
        captionPanel = "Caption", captionText = "Caption", completedPanel = "Completed", lockedObjects = { "Picture" },
        progressPanel = "Collected", slider = "Progress", progressText = "Progress/Label",
        lockPanel = "Locked", lockText = "Locked/Label",
    }
    return (options.overview and basics.image or controls.tappable)({
        name = options.name, x = options.x, y = options.y, scale = options.scale, sprite = "card",
        width = cards.COVER_WIDTH, height = cards.COVER_HEIGHT - (options.overview and 46 or 0),
        components = { icon },
        basics.image({
            name = "Well", sprite = "inset", size = 204, anchor = "top", y = -18,
            basics.icon({ name = "Picture", stretch = true, components = { grayscale } }),
            spinner,
        }),
        basics.text({
            name = "Caption", font_size = 28, anchor = "top", y = -228, width = 212, height = 48,
            fields = { wrap = false },
        }),
        footer("Collected", indicators.progress({ width = 200, slider = true })),
        footer("Completed",
            basics.icon({ sprite = "badge_done", size = 40, anchor = "left", x = 4 }),
            basics.text({
                key = "collections_common:COMPLETED", color = palette.green.lip, font_size = 28,
                stretch = { left = 46, top = 0 },
            })),
        footer("Locked",
            basics.icon({ sprite = "lock", size = 96, y = 86 }),
            basics.text({ name = "Label", style = "soft", font_size = 30, stretch = true, y = 6 })),
    })
end)

return cards
