-- Widgets that show rewards and prices.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local controls = require("kit.controls")
local layouts = require("kit.layouts")
local palette = require("kit.palette")

local rewards = {}

local ICON_SIZE = 104

--- The view of one reward item: "Icon" of `icon_size` over "Amount", which never lies on the icon, as an amount of
--- time beside an icon's own badge would be hard to read. A tap on a chest lists its content.
rewards.view = nodes.widget("icon_size", { name = "Reward", icon_size = ICON_SIZE }, function(options)
    local side = options.icon_size
    local amount_height = math.max(28, side * 0.42)
    options.width, options.height = options.width or side * 1.3, options.height or side + amount_height
    local main = { class = "RewardObject", iconImage = "Icon", iconText = "Amount", btnAction = "." }
    return nodes.make(options, {
        main = main,
        components = { { class = "Image" }, { class = "Button", transition = "None" }, main },
        children = {
            basics.icon({ sprite = "gift", size = side, anchor = "top" }),
            basics.text({
                name = "Amount",
                style = "light",
                font_size = math.max(20, math.floor(side * 0.33)),
                anchor = "bottom",
                stretch = { left = 0 },
                height = amount_height,
                fields = { wrap = false, outline = 0.12 },
            }),
        },
    })
end)

local function with_panel(group, options, template)
    local panel = nodes.merge({
        class = options.class or "RewardsPanel",
        contentRoot = ".",
        rewardTemplate = template,
        soundLanded = "common:coin",
    }, options.fields or {})
    table.insert(group.components, panel)
    return group
end

local function group_options(options, extra)
    local settings = nodes.merge({}, options, extra)
    for _, own in ipairs({ "icon_size", "inset", "class", "fields", "children", "font_size" }) do
        settings[own] = nil
    end
    return settings
end

--- A rewards panel whose views stand in one row. With `inset` it lies on a darker field. Without a size it is as large
--- as its views.
rewards.row = nodes.widget("icon_size inset spacing padding align", { name = "Rewards", spacing = 8 }, function(options)
    local row = layouts.row(group_options(options, {
        sprite = options.inset and "inset" or nil,
        padding = options.padding or options.inset and { 24, 14 } or nil,
    }))
    return with_panel(row, options, rewards.view({ icon_size = options.icon_size }))
end)

--- A window's rewards panel: a darker field of `width` that holds rows of up to four views.
rewards.panel = nodes.widget("icon_size", { name = "Rewards", width = 600, icon_size = ICON_SIZE }, function(options)
    local view = rewards.view({ icon_size = options.icon_size })
    local grid = layouts.grid(group_options(options, {
        sprite = "inset",
        padding = { 12, 20 },
        spacing = 8,
        align = "Center",
        cell = nodes.component(view, "RectTransform").size,
    }))
    return with_panel(grid, options, view)
end)

--- A panel that tells one currency in words: "50 Coins".
rewards.text = nodes.widget("font_size", { name = "Rewards", width = 400, height = 56 }, function(options)
    local colors = {
        Energy = palette.orange.lip, EventEnergy = palette.blue.ink, Gold = palette.orange.ink,
        Diamonds = palette.blue.lip, Spins = palette.red.lip, Stars = palette.orange.ink,
    }
    local line = basics.text({
        name = "Reward",
        width = options.width,
        height = options.height,
        font_size = options.font_size or 36,
        components = { { class = "TextRewardObject", iconText = ".", colors = colors } },
    })
    return with_panel(layouts.column(group_options(options, {})), { class = "TextRewardsPanel" }, line)
end)

--- A CurrencyTextButton, whose whole caption is the price. `options` are those of kit.button.
function rewards.price_button(options)
    return controls.button(nodes.merge({ class = "CurrencyTextButton", color = "orange", text = "" }, options))
end

--- A CurrencyButton: its caption, `text` or `key`, and after that an amount and its icon once code gives them.
--- `options` are those of kit.button, and `prefix`, which goes before the amount.
function rewards.currency_button(options)
    local settings = nodes.merge({ class = "CurrencyButton", color = "orange", height = 96 }, options)
    local function label(name, text, key)
        return basics.text({
            name = name, text = text, key = key, style = settings.color,
            font_size = settings.font_size or math.floor(settings.height * 0.4), fields = { wrap = false },
        })
    end
    settings[1] = layouts.row({
        stretch = true,
        spacing = settings.height / 8,
        label("Caption", settings.text, settings.key),
        -- The amount keeps a little apart from its icon, whose rim its last figure would touch.
        layouts.row({
            name = "Price",
            spacing = math.floor(settings.height / 12),
            label("Amount"),
            basics.icon({ size = settings.height * 0.56 }),
        }),
    })
    settings.fields = nodes.merge({
        _text = "Caption", valuePanel = "Price", valueText = "Amount", iconImage = "Price/Icon",
        valuePrefix = settings.prefix,
    }, options.fields or {})
    settings.text, settings.key, settings.prefix = nil, nil, nil
    return controls.button(settings)
end

return rewards
