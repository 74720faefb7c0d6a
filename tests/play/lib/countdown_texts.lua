-- The countdowns that a player reads, each with much and with little time left: the energy counter's refill and
-- infinite energy, the special offer's tile, merge event 1's tile and screen, and the item shop's refresh. Every view
-- is checked as `texts.check` does; `countdown_texts.run(shots, prefix)` keeps a screenshot of each in the folder
-- `shots`, when given.
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local game = require("game")
local home = require("home")
local merge_events = require("merge_events")
local texts = require("texts")
local wallet = require("wallet")

local countdown_texts = {}

--- Far from its end, infinite energy reads in days and hours.
local INFINITE_SECONDS = 3 * 86400 + 5 * 3600

function countdown_texts.run(shots, prefix)
    local shot = texts.shooter(shots, prefix)
    local function text(path)
        return find(path):GetComponent("Text").text
    end
    local function expect(path, pattern)
        local shown = text(path)
        assert(shown:find(pattern), ("%s reads %q"):format(path, shown))
    end

    game.start()
    game.wait_for_scene("main_screen")
    wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    local bank = game.service("Game.Bank.IBankManager")
    local offers = game.service("Game.Marketing.Offers.IOffersHandler")
    local shop_timer = game.service("OrvelEngine.ITimersScheduler"):GetTimer("merge_game_shop_timer")
    local energy = wallet.player().EnergyHandler

    local function main_screen(name)
        windows:DestroyAllWindows()
        wait(1.5)
        shot(name)
    end
    local function item_shop(name)
        game.show_window("WinBank", function() bank:OpenShop(ProductGroupType.MergeGameItemsShop, false, nil) end)
        wait(1)
        shot(name)
    end
    local function event_screen(name)
        windows:DestroyAllWindows()
        wait(0.5)
        tap("main_screen/EventMerge1")
        game.wait_for_scene("event_merge1_ms")
        wait(1.5)
        shot(name)
        tap("event_merge1_ms/Back")
        game.wait_for_scene("main_screen")
    end

    -- The refill a few seconds before its unit.
    wallet.set("Energy", energy.EnergyCap - 10)
    wait(1)
    skip_time(energy:GetEnergyFillTime() - 8)
    wait(1.5)
    expect("Hud/EnergyCounter/Timer", "^00:0%d$")
    shot("refill_short")

    -- The special offer started, merge event 1 joined, and infinite energy for days.
    offers.Active = true
    wallet.player().Level = 4
    home.start_pass()
    wait_until(function() return offers.CurrentOffer and offers.CurrentOffer.Active end, 10, "the offer")
    windows:DestroyAllWindows()
    wait(1)
    local event = merge_events.poll()
    merge_events.join(event)
    game.wait_for_scene("event_merge1_ms")
    wait(1)
    tap("event_merge1_ms/Back")
    game.wait_for_scene("main_screen")
    energy:AddInfiniteEnergyTime(INFINITE_SECONDS)
    main_screen("main_screen_long")
    expect("main_screen/SpecialOffer/Timer", "^1:59:%d%d$")
    event_screen("event_long")
    item_shop("item_shop_long")

    -- Each countdown a little before its end, the nearest end first.
    local ends = {
        { name = "offer", left = function() return offers.CurrentOffer.CurTime.TotalSeconds end,
            show = function()
                main_screen("offer_short")
                expect("main_screen/SpecialOffer/Timer", "^00:%d%d$")
            end },
        { name = "item_shop", left = function() return shop_timer:GetTimeRemains().TotalSeconds end,
            show = function()
                item_shop("item_shop_short")
                expect("WinBank/Scroll/Content/ItemShopPanel/Refresh/Timer", " 00:%d%d$")
            end },
        { name = "event", left = function() return event.CurTime.TotalSeconds end,
            show = function()
                main_screen("event_tile_short")
                event_screen("event_short")
            end },
        { name = "infinite_energy", left = function() return energy.InfEnergyTimer:GetTimeRemains().TotalSeconds end,
            show = function()
                main_screen("infinite_energy_short")
                -- Infinite energy's countdown is coloured.
                expect("Hud/EnergyCounter/Timer", ">00:%d%d<")
            end },
    }
    for _, countdown in ipairs(ends) do
        countdown.at = countdown.left()
    end
    table.sort(ends, function(a, b) return a.at < b.at end)
    for _, countdown in ipairs(ends) do
        local left = countdown.left()
        assert(left > 40, countdown.name .. " ran out before its turn")
        skip_time(left - 40)
        wait(1)
        countdown.show()
    end
end

return countdown_texts
