-- The walk's flows of the fortune wheel: a spin paid with a token, with diamonds or by a video, and the free token
-- paid as the wheel opens.
local home = require("home")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, watch_advert, start_on_main = kit.name, kit.file, kit.watch_advert, kit.start_on_main
local start_checked_on_main, start_checked_past_chest = kit.start_checked_on_main, kit.start_checked_past_chest
local expect_before_or_after, values_state = kit.expect_before_or_after, kit.values_state

local flows = {}

--- A spin of the fortune wheel: what pays for it, the prize and what the spin counts (the token's timer, the next
--- diamond spin's price, the day's video spins) are one commit, so the save holds the wheel as it was before the spin
--- or as it is after it, never the price paid and the prize not won.
local function wheel_state()
    return values_state("('spins', 'gold', 'diamonds', 'energy', 'lootboxes_data', 'fortune_wheel_data')",
        "SELECT 'cards=' || COUNT(*) FROM collection_items")
end

--- The first diamond spin's price.
local WHEEL_PRICE = 10

--- `spins` tokens to start with; `spin(before)` taps the wheel's button once the count has begun and gives what
--- `home.collect_spin` expects.
local function wheel_flow(spins, spin)
    return {
        prepare = function()
            start_on_main()
            wallet.set("Spins", spins)
            wallet.set("Diamonds", 100)
            -- Opened once, so that its first opening of the day has saved the day's counters before the flow.
            tap("main_screen/FortuneWheel")
            find("WinFortuneWheel/Spin")
            wait(1)
            key("back")
            wait(1)
            return wheel_state()
        end,
        play = function()
            start_on_main()
            tap("main_screen/FortuneWheel")
            find("WinFortuneWheel/Spin")
            wait(1)
            local before = home.coins()
            count_writes()
            home.collect_spin(spin(before))
            key("back")
            wait(1)
            saves.signal(file .. ".after", wheel_state())
        end,
        check = function(before)
            start_checked_past_chest()
            local now = expect_before_or_after(wheel_state(), before, "spin")
            print(("%s: %s"):format(name, now == before and "not spun, and nothing spent"
                or "spun, and its prize paid once"))
        end,
    }
end

flows.wheel_spin = wheel_flow(1, function(before)
    tap("WinFortuneWheel/Spin")
    return before
end)

--- Paid with diamonds, for a doubled prize, and raising the next spin's price.
flows.wheel_diamond_spin = wheel_flow(0, function(before)
    tap("WinFortuneWheel/Spin")
    return before - WHEEL_PRICE
end)

--- Paid by the test advert, and counted for the day.
flows.wheel_video_spin = wheel_flow(0, function(before)
    tap("WinFortuneWheel/AdSpin")
    watch_advert()
    wait_until(function() return not try_find("WinFortuneWheel/Spin") end, 5, "the video's spin")
    return before
end)

--- The wheel's free token, due while the wheel was closed and paid as it opens: the run-out that the timer counted and
--- the token are one commit, so the wheel pays the token once, on this opening or the next, and never loses it.
local WHEEL_TOKEN_TIME = 4 * 3600 + 60

flows.wheel_token = {
    prepare = function()
        start_on_main()
        wallet.set("Spins", 1)
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        local before = home.coins()
        tap("WinFortuneWheel/Spin")
        home.collect_spin(before)
        key("back")
        wait(1)
        wallet.expect("Spins", 0)
        return ""
    end,
    play = function()
        skip_time(WHEEL_TOKEN_TIME)
        start_on_main()
        wait(2)
        count_writes()
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        wallet.expect("Spins", 1)
    end,
    check = function()
        skip_time(WHEEL_TOKEN_TIME)
        start_checked_on_main(2)
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        wallet.expect("Spins", 1)
        print(name .. ": the free token paid once")
    end,
}

return flows
