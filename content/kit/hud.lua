-- The currency counters at the top of a screen, and the layer on which rewards fly to them.
local nodes = require("kit.nodes")
local basics = require("kit.basics")
local controls = require("kit.controls")
local indicators = require("kit.indicators")
local layouts = require("kit.layouts")

local hud = {}

--- How much of the screen's top the bar takes, with the energy timer under it.
hud.HEIGHT = 108

local ROW_Y = -26
local FIRST_COUNTER_X, COUNTER_STEP = 146, 217
--- Over the windows.
local FLIGHT_ORDER = 2000

local CURRENCIES = {
    energy = { name = "Energy", icon = "energy_icon", refills = true },
    event_energy = { name = "EventEnergy", icon = "event_energy_icon", refills = true },
    gold = { name = "Gold", icon = "gold_icon" },
    diamonds = { name = "Diamonds", icon = "diamonds_icon" },
    stars = { name = "Stars", icon = "star", not_sold = true },
}

local function refill_parts()
    return {
        basics.text({
            name = "Timer", style = "light", font_size = 22, width = 150, height = 30, active = false,
            anchor = "bottom", x = -3, y = -30, fields = { wrap = false, outline = 0.14 },
        }),
        basics.icon({ name = "Infinite", sprite = "infinity", width = 72, height = 40, x = -3, active = false }),
    }
end

--- The live counter of a `currency`: "energy", "event_energy", "gold", "diamonds" or "stars". Its node is named after
--- that: "EnergyCounter", "GoldCounter"... `placing` is "master" in a screen, and "slave" in a window that lays its own
--- counter over the screen's. The plus button shows only in a game that has a bank.
function hud.counter(options)
    local currency = CURRENCIES[options.currency] or error(("unknown currency '%s'"):format(options.currency), 2)
    local plus = options.plus ~= false and not currency.not_sold
    local handler = {
        class = currency.name .. "Info",
        animTarget = "../../../Icon",
        btnAction = plus and "../../Plus" or nil,
    }
    if currency.refills then
        nodes.merge(handler,
            { energyTimerPanel = "../Timer", energyTimerText = "../Timer", infEnergyIcon = "../Infinite" })
    end
    local placing = options.placing
        and { class = "CurrencyPanelPlacing", _type = currency.name, ["_" .. options.placing] = true }
    local settings = nodes.merge({
        name = currency.name .. "Counter",
        icon = currency.icon,
        value_components = { handler },
        components = { placing },
        currency.refills and refill_parts(),
    }, options, { plus = plus })
    settings.currency, settings.placing = nil, nil
    return indicators.counter(settings)
end

--- The node "Hud" along the top of a canvas: the counters of `currencies`, by default energy, gold and diamonds. Its
--- children are the screen's own, such as a `corner_button`.
hud.bar = nodes.widget("currencies",
    {
        name = "Hud", anchor = "top", width = 810, height = hud.HEIGHT,
        currencies = { "energy", "gold", "diamonds" },
    },
    function(options)
        local counters = {}
        for index, currency in ipairs(options.currencies) do
            counters[index] = hud.counter({
                currency = currency,
                placing = "master",
                anchor = "top_left",
                x = FIRST_COUNTER_X + (index - 1) * COUNTER_STEP,
                y = ROW_Y,
            })
        end
        return nodes.make(options, { children = counters })
    end)

--- The blue button left of the counters. `options` are those of kit.icon_button.
function hud.corner_button(options)
    return controls.icon_button(nodes.merge({ anchor = "top_left", x = 18, y = -16, options[1] }, options))
end

--- The caption along the bottom of a home screen's square tile, under its icon: a `key`, or the text that code sets
--- into it. Narrower than the card's face, so that a long word, such as a Russian one, shrinks clear of the card's rim
--- with its outline rather than run onto it.
function hud.tile_caption(options)
    return basics.text(nodes.merge({
        name = "Caption", style = "light", font_size = 24, anchor = "bottom", y = 8, width = 94, height = 30,
    }, options))
end

local function popup()
    return layouts.row({
        name = "Popup",
        anchor = "bottom_left",
        pivot = { 0.5, 0.5 },
        spacing = 4,
        components = {
            { class = "CanvasGroup" },
            { class = "PopupInfoTemplate", imageObj = "Icon", textObj = "Text" },
        },
        basics.icon({ size = 60 }),
        basics.text({ style = "light", font_size = 42, fields = { wrap = false } }),
    })
end

--- The canvas over everything on which rewards fly and "+N" popups rise. The windows scene holds the only one.
function hud.flight_layer()
    return basics.canvas({
        name = "FlightCanvas",
        fields = { sortingLayer = "UI", sortingOrder = FLIGHT_ORDER, takesInput = false },
        components = {
            { class = "RewardsAnimRootHelper", contentRoot = "Flights", canvas = "." },
            { class = "CurrencyUIHandlerStub", animTarget = "OffScreen", canvas = "." },
            {
                class = "PopupInfoHandler",
                mainCanvas = ".",
                root = "Popups",
                popupTemplate = popup(),
                basePos = { 405, 760 },
            },
        },
        basics.node({ name = "OffScreen", anchor = "top", y = 130 }),
        basics.node({ name = "Popups", stretch = true, pivot = { 0, 0 } }),
        basics.node({ name = "Flights" }),
    })
end

return hud
