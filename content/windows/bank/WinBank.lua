-- The shop: one scrolling column of section panels. The panels below are templates; the window copies those of the
-- sections that it shows into the column, the one it was opened for first.
local kit = require("kit")
local hud = require("kit.hud")
local packs = require("windows.bank._packs")

-- Below the screen's bar, so that its ribbon leaves the balances and the energy's countdown in view.
local WIDTH, HEIGHT, Y = 770, 1220, -60

--- A section's panel with a card for each of `specs`, named Pack1, Pack2... in their order: `make` builds the card of
--- one from its name and its spec. A section shows as many packs as it has cards.
local function section(options, specs, make)
    options.names, options.cards = {}, {}
    for index, spec in ipairs(specs) do
        options.names[index] = "Packs/Pack" .. index
        options.cards[index] = make("Pack" .. index, spec)
    end
    return packs.panel(options)
end

--- A pack for a game currency or a video, whose spec gives its `icon` and the options of `packs.reward`.
local function reward(name, spec)
    return packs.reward(name, spec.icon, spec)
end

-- The cards of the item shop, whose offers come from merge_game/shop_items.lua; a refresh adds more as it needs.
local ITEM_SHOP_CARDS = { true, true, true, true, true, true }

local templates = kit.node {
    name = "Templates", active = false, width = 660, height = 10,
    section({ name = "DiamondsPanel", group = "Diamonds", title = "GROUP_DIAMONDS" }, {
        "diamonds_icon", "diamonds_icon", "diamonds_icon", "diamonds_icon", "diamonds_icon", "diamonds_icon",
    }, packs.store),
    section({ name = "GoldPanel", group = "Gold", title = "GROUP_GOLD", columns = 3 },
            { "gold_icon", "gold_icon", "gold_icon", "gold_icon" }, packs.store),
    section({
        name = "ItemShopPanel", group = "MergeGameItemsShop", class = "MergeGameShopGroup", title = "GROUP_ITEM_SHOP",
        fields = { btnRefresh = "Refresh/Button", timerText = "Refresh/Timer" },
        extra = kit.row {
            name = "Refresh", spacing = 24,
            kit.text { name = "Timer", style = "soft", font_size = 28, width = 340, height = 40 },
            require("kit.rewards").price_button { name = "Button", width = 280, height = 72, font_size = 30 },
        },
    }, ITEM_SHOP_CARDS, packs.item),
    -- The small chests of the reward icons: the opening's large ones would load their whole sprite group with the shop.
    section({ name = "ChestsPanel", group = "LootBoxes", title = "GROUP_CHESTS" }, {
        { icon = "chest1_reward" }, { icon = "chest2_reward" }, { icon = "chest3_reward" },
    }, reward),
    section({ name = "DealsPanel", group = "DailyDeals", title = "GROUP_DAILY_DEALS" },
            { "gold_icon", "energy_icon", "tournament_reward2" }, packs.counted),
    section({ name = "EnergyPanel", group = "Energy", title = "GROUP_ENERGY" }, {
        { icon = "energy_icon" }, { icon = "energy_icon" }, { icon = "energy_icon", video = true },
    }, reward),
    -- Each of the first two sold a few times a day, as its event's join fills them.
    section({ name = "EventEnergyPanel", group = "EventEnergy", title = "GROUP_EVENT_ENERGY" }, {
        { icon = "event_energy_icon", counted = true }, { icon = "event_energy_icon", counted = true },
        { icon = "event_energy_icon", video = true },
    }, reward),
    packs.panel {
        name = "PassPanel", group = "GoldenPass", title = "GROUP_GOLDEN_PASS", names = { "Packs/Pass" },
        cell = { 640, 200 }, columns = 1, cards = { packs.pass("Pass") },
    },
}

return kit.window {
    class = "WinBank", title = "TITLE", color = "blue", width = WIDTH, height = HEIGHT, y = Y,
    fields = {
        scrollRect = "Scroll", verticalLayoutGroup = "Scroll/Content", spinner = "Spinner",
        energyPanel = "Counters/EnergyCounter", eventEnergyPanel = "Counters/EventEnergyCounter",
        spacerLayout = "Scroll/Content/Spacer", contentCanvasGroup = "Scroll",
        contentGroupTemplates = {
            "Templates/DiamondsPanel", "Templates/GoldPanel", "Templates/ItemShopPanel", "Templates/ChestsPanel",
            "Templates/DealsPanel", "Templates/EnergyPanel", "Templates/EventEnergyPanel", "Templates/PassPanel",
        },
    },
    kit.row {
        name = "Counters", anchor = "top", y = -112, spacing = 24,
        hud.counter { currency = "energy" },
        hud.counter { currency = "event_energy", active = false },
        hud.counter { currency = "gold" },
        hud.counter { currency = "diamonds" },
    },
    kit.scroll {
        name = "Scroll", stretch = { left = 40, right = 40, top = 176, bottom = 44 }, spacing = 28,
        padding = { 0, 0, 0, 24 },
        components = { { class = "CanvasGroup" } },
        kit.node { name = "Spacer", width = 660, height = 40,
                   components = { { class = "LayoutElement", preferred = { 660, 40 } } } },
    },
    kit.spinner { size = 120 },
    templates,
}
