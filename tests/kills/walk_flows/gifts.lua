-- The walk's flows of what links, the update window and the rating pay: each pays its diamonds once.
local Clock = import("Platform.Clock")
local Deeplink = import("Game.Marketing.Deeplink")
local Settings = import("Platform.Settings")
local game = require("game")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, start_on_main, start_checked_on_main = kit.name, kit.start_on_main, kit.start_checked_on_main
local expect_before_or_after, signal_after = kit.expect_before_or_after, kit.signal_after
local values_state, wait_for_change = kit.values_state, kit.wait_for_change

local flows = {}

--- The thanks for rating the game: the "rated" mark and the diamonds are one commit, so the save holds neither or
--- both, and a player who was not thanked is asked again. The desktop has no store to rate in, so the main screen's
--- button, which is shown only where there is one, is shown by hand.
local function rate_us_state()
    return values_state("('diamonds', 'rate_us_shown_flag')")
end

local function rate_us()
    return game.service("Game.Helpers.IRateUsController")
end

flows.rate_us = {
    prepare = function()
        start_on_main()
        wallet.player().Level = 7
        return rate_us_state()
    end,
    play = function(before)
        start_on_main()
        wait(2)
        game.service("OrvelEngine.Windows.IWindowsManager"):DestroyAllWindows()
        wait(0.5)
        assert(rate_us().CanShowRateUs, "the player may not be asked")
        local diamonds = wallet.get("Diamonds")
        local button = game.service("OrvelEngine.IScenesManager"):GetSceneObject("main_screen").btnRateUs.Node
        button:SetActive(true)
        tap(button)
        find("WinRateUs/Ok")
        wait(1)
        count_writes()
        tap("WinRateUs/Ok")
        wait_until(function() return not try_find("WinRateUs") end, 5, "the window to close")
        wait(1)
        wallet.expect("Diamonds", diamonds + rate_us().RewardDiamondsCount)
        signal_after(rate_us_state, before, "the rating paid nothing")
    end,
    check = function(before)
        start_checked_on_main(2)
        local now = expect_before_or_after(rate_us_state(), before, "rating")
        assert(rate_us().CanShowRateUs == (now == before), "asked again after the thanks, or not asked for them")
        print(("%s: %s"):format(name, now == before and "not thanked, and asked again" or "thanked once"))
    end,
}

--- A link that pays `amount` diamonds, opened as when the player follows it elsewhere, and confirmed in `window` if
--- it opens one. `link()` makes the link at the preparation, so that every later start opens the same one.
local function link_flow(link, window, amount)
    local function open(text)
        pause()
        open_link(text)
        resume()
    end
    local function confirm()
        if window and try_find(window) then
            wait(0.6)
            tap(window .. "/Ok")
            wait(1)
        end
    end
    return {
        prepare = function()
            start_on_main()
            return ("%d %s"):format(wallet.get("Diamonds"), link())
        end,
        play = function(prepared)
            local text = prepared:match("%d+ (.*)")
            start_on_main()
            local before = wallet.get("Diamonds")
            count_writes()
            open(text)
            if window then
                find(window .. "/Ok")
                confirm()
            end
            wait_for_change(function() return wallet.get("Diamonds") end, before, "the link's reward")
        end,
        check = function(prepared)
            local before, text = prepared:match("(%d+) (.*)")
            start_checked_on_main(2)
            confirm()
            -- The same link opened again pays nothing more, whether or not the first opening paid.
            open(text)
            wait(1)
            confirm()
            wait(2)
            wallet.expect("Diamonds", tonumber(before) + amount)
            print(("%s: %d diamonds paid once"):format(name, amount))
        end,
    }
end

--- Sent by a friend on the player's clock; each gift pays once.
flows.gift = link_flow(function()
    return "mg://" .. Deeplink.Sign(("gift?dt=%s&diamonds=3"):format(os.date("!%Y%m%d%H%M%S",
        Clock.UtcNow:ToUnixSeconds())))
end, "WinDeeplinkReward", 3)

--- A reward handed out by a link of an in-game message.
flows.reward_link = link_flow(function() return "mg://" .. Deeplink.Sign("rwrd?diamonds=5") end, nil, 5)

--- The gift of the update window, owed once the offered version runs: paid at the main screen, with its mark in the
--- save, and never again though the offer stays in the settings.
flows.update_gift = {
    prepare = function()
        start_on_main()
        Settings.SetString("app_update_reward_version", "0.0.1")
        assert(Settings.Flush(), "the offer was not saved")
        wait(1)
        return ("%d"):format(wallet.get("Diamonds"))
    end,
    play = function()
        count_writes()
        start_on_main()
        wait(2)
    end,
    check = function(before)
        start_checked_on_main(2)
        wallet.expect("Diamonds", tonumber(before) + 3)
        print(name .. ": the update's gift paid once")
    end,
}

return flows
