-- The shop: one scrolling column of section panels. The panels below are templates; the window copies those of the
-- sections that it shows into the column, the one it was opened for first.
local kit = require("kit")
local hud = require("kit.hud")
local packs = require("windows.bank._packs")

-- Below the screen's bar, so that its ribbon leaves the balances and the energy's countdown in view.
local WIDTH, HEIGHT, Y = 770, 1220, -60

local function names(prefix, count)
    local list = {}
    for index = 1, count do
        list[index] = "Packs/" .. prefix .. index
    end
    return list
end

local function cards(count, make)
    local list = {}
    for index = 1, count do
        list[index] = make(index)
    end
    return list
end

local diamond_icons = { "diamonds_icon", "diamonds_icon", "diamonds_icon", "diamonds_icon", "diamonds_icon",
                        "diamonds_icon" }
local gold_icons = { "gold_icon", "gold_icon", "gold_icon", "gold_icon" }
-- The small chests of the reward icons: the opening's large ones would load their whole sprite group with the shop.
local chest_icons = { "chest1_reward", "chest2_reward", "chest3_reward" }

local templates = kit.node {
    name = "Templates", active = false, width = 660, height = 10,
    packs.panel {
        name = "DiamondsPanel", group = "Diamonds", title = "GROUP_DIAMONDS", names = names("Pack", 6),
        cards = cards(6, function(index) return packs.store("Pack" .. index, diamond_icons[index]) end),
    },
    packs.panel {
        name = "GoldPanel", group = "Gold", title = "GROUP_GOLD", names = names("Pack", 4), columns = 3,
        cards = cards(4, function(index) return packs.store("Pack" .. index, gold_icons[index]) end),
    },
    packs.panel {
        name = "ItemShopPanel", group = "MergeGameItemsShop", class = "MergeGameShopGroup", title = "GROUP_ITEM_SHOP",
        names = names("Pack", 6), fields = { btnRefresh = "Refresh/Button", timerText = "Refresh/Timer" },
        cards = cards(6, function(index) return packs.item("Pack" .. index) end),
        extra = kit.row {
            name = "Refresh", spacing = 24,
            kit.text { name = "Timer", style = "soft", font_size = 28, width = 340, height = 40 },
            require("kit.rewards").price_button { name = "Button", width = 280, height = 72, font_size = 30 },
        },
    },
    packs.panel {
        name = "ChestsPanel", group = "LootBoxes", title = "GROUP_CHESTS", names = names("Pack", 3),
        cards = cards(3, function(index) return packs.reward("Pack" .. index, chest_icons[index]) end),
    },
    packs.panel {
        name = "DealsPanel", group = "DailyDeals", title = "GROUP_DAILY_DEALS", names = names("Pack", 3),
        cards = {
            packs.counted("Pack1", "gold_icon"),
            packs.counted("Pack2", "energy_icon"),
            packs.counted("Pack3", "tournament_reward2"),
        },
    },
    packs.panel {
        name = "EnergyPanel", group = "Energy", title = "GROUP_ENERGY", names = names("Pack", 3),
        cards = {
            packs.reward("Pack1", "energy_icon"),
            packs.reward("Pack2", "energy_icon"),
            packs.reward("Pack3", "energy_icon", { video = true }),
        },
    },
    packs.panel {
        name = "EventEnergyPanel", group = "EventEnergy", title = "GROUP_EVENT_ENERGY", names = names("Pack", 3),
        cards = {
            -- Each sold a few times a day, as its event's join fills them.
            packs.reward("Pack1", "event_energy_icon", { counted = true }),
            packs.reward("Pack2", "event_energy_icon", { counted = true }),
            packs.reward("Pack3", "event_energy_icon", { video = true }),
        },
    },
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
