-- The views of the shop's packs, one card each, and the panel that holds a section's cards.
local kit = require("kit")
local rewards = require("kit.rewards")

local packs = {}

--- Greys the picture of a pack that is sold out.
local GREY = { class = "ShaderEffectsUI", effectsList = { { name = "Grayscale", enabled = false } } }

local function with(target, extra)
    for key, value in pairs(extra or {}) do
        target[key] = value
    end
    return target
end

packs.CARD = { 196, 252 }

local function card(options, children)
    return kit.image {
        name = options.name, sprite = options.sprite or "card", width = packs.CARD[1], height = packs.CARD[2],
        components = { options.view },
        children,
    }
end

local function amount(y)
    return kit.text { name = "Amount", font_size = 38, width = 176, height = 48, anchor = "top", y = y or -110 }
end

--- A pack for money: its amount, and a green button with the store's price.
function packs.store(name, icon)
    return card({ name = name, view = { class = "StoreContentPack", textAmount = "Amount", button = "Buy",
                                        textPrice = "Buy/Content/Caption" } }, {
        kit.icon { sprite = icon, size = 96, anchor = "top", y = -10 },
        amount(),
        kit.button { name = "Buy", text = "", width = 176, height = 72, anchor = "bottom", y = 12, font_size = 32 },
    })
end

--- A pack for a game currency, or with `video` for an advert; `remaining` shows how many adverts are left today. A
--- pack with a daily count (`video` or `counted`) is hidden once the day's count is used up.
function packs.reward(name, icon, options)
    options = options or {}
    local view = { class = "RewardContentPack", textAmount = "Amount" }
    local action
    if options.video or options.counted then
        view.remaining = "Remaining"
    end
    if options.video then
        view.button = "Watch"
        action = kit.button {
            name = "Watch", key = "BTN_WATCH", color = "blue", width = 176, height = 72, anchor = "bottom", y = 12,
            font_size = 30,
        }
    else
        view.currencyButton = "Buy"
        action = rewards.price_button { name = "Buy", width = 176, height = 72, anchor = "bottom", y = 12,
                                        font_size = 32 }
    end
    return card({ name = name, view = view, sprite = options.video and "card_blue" or nil }, {
        kit.icon { sprite = icon, size = options.icon_size or 96, anchor = "top", y = -10 },
        amount(),
        view.remaining and kit.text { name = "Remaining", style = "soft", font_size = 22, width = 176, height = 28,
                                      anchor = "bottom", y = 88 },
        action,
    })
end

--- What stands in the place of a sold-out pack's button: nothing, for its count already reads "sold out".
local function sold_out()
    return kit.node { name = "SoldOut", width = 176, height = 72, anchor = "bottom", y = 12, active = false }
end

--- A pack that may be bought a few times a day: what is left, or "sold out" and no button.
function packs.counted(name, icon)
    return card({ name = name, sprite = "card_orange", view = {
        class = "MergeGameContentPack", textAmount = "Left", currencyButton = "Buy", enabledButton = "Buy",
        disabledButton = "SoldOut", iconEffect = "Icon",
    } }, {
        kit.icon { sprite = icon, size = 96, anchor = "top", y = -10,
                   components = { GREY } },
        kit.text { name = "Left", style = "soft", font_size = 26, width = 176, height = 34, anchor = "top", y = -116 },
        rewards.price_button { name = "Buy", width = 176, height = 72, anchor = "bottom", y = 12, font_size = 32 },
        sold_out(),
    })
end

--- An item of the merge shop: its picture, what is left, its price and an information button.
function packs.item(name)
    return card({ name = name, view = {
        class = "MergeGameItemPack", textAmount = "Left", icon = "Icon", iconEffect = "Icon", currencyButton = "Buy",
        enabledButton = "Buy", disabledButton = "SoldOut", btnInfo = "Info",
    } }, {
        kit.icon { sprite = "gift", size = 100, anchor = "top", y = -10, components = { GREY } },
        kit.text { name = "Left", style = "soft", font_size = 26, width = 176, height = 34, anchor = "top", y = -116 },
        rewards.price_button { name = "Buy", width = 176, height = 72, anchor = "bottom", y = 12, font_size = 32 },
        sold_out(),
        kit.icon_button { name = "Info", icon = "glyph_info", size = 48, anchor = "top_right", x = -6, y = -6 },
    })
end

--- The golden pass of the running event, with its price and what it adds to the energy cap.
function packs.pass(name)
    return kit.image {
        name = name, sprite = "card_orange", width = 640, height = 200,
        components = { { class = "GoldenPassPack", textAmount = "Buy/Content/Caption", button = "Buy",
                         energyBonusText = "Bonus" } },
        kit.icon { sprite = "star", size = 130, anchor = "left", x = 24 },
        -- The title and the bonus stand above the price button, which spans the card's right part.
        kit.text {
            key = "GOLDEN_PASS_TITLE", font_size = 40, width = 400, height = 52, anchor = "top", x = 60, y = -16,
        },
        kit.text { name = "Bonus", style = "soft", font_size = 26, width = 400, height = 36, anchor = "top", x = 60,
                   y = -70 },
        kit.button { name = "Buy", text = "", width = 260, height = 66, anchor = "bottom_right", x = -24, y = 14 },
    }
end

--- The panel of one section: its title over a grid of `cards`, named `names`, and `extra` below.
function packs.panel(options)
    return kit.column {
        name = options.name, spacing = 14, active = false,
        components = { with({ class = options.class or "BaseContentGroup", productGroupType = options.group,
                                     items = options.names }, options.fields) },
        kit.text { key = options.title, font_size = 40, width = 660, height = 52 },
        kit.grid { name = "Packs", cell = options.cell or packs.CARD, columns = options.columns or 3,
                   spacing = { 18, 18 }, options.cards },
        options.extra,
    }
end

return packs
