-- Gifts and rewards by link that must not pay, or pay once: the same link twice, before and after a restart, a gift
-- that has expired, one addressed to another player, and links opened while a purchase waits at the store's sheet,
-- which pays its pack once beside them.
local Clock = import("Platform.Clock")
local Deeplink = import("Game.Marketing.Deeplink")
local game = require("game")
local wallet = require("wallet")

--- A gift link of `diamonds`, sent `hours_ago` before now on the player's clock, with the parameters of `extra`.
local function gift(diamonds, hours_ago, extra)
    local sent = os.date("!%Y%m%d%H%M%S", Clock.UtcNow:ToUnixSeconds() - math.floor(hours_ago * 3600))
    return "mg://" .. Deeplink.Sign(("gift?dt=%s&diamonds=%d%s"):format(sent, diamonds, extra or ""))
end

local function open(link)
    pause()
    open_link(link)
    resume()
end

--- Opens a gift link and taps the button of the window that shows it, if one comes; gives the diamonds it paid.
local function claim(link)
    local before = wallet.get("Diamonds")
    open(link)
    for _ = 1, 30 do
        if try_find("WinDeeplinkReward/Ok") then
            wait(0.6)
            tap("WinDeeplinkReward/Ok")
            wait(1.5)
            assert(not try_find("WinDeeplinkReward"), "the gift's window closed")
            break
        end
        wait(0.1)
    end
    wait(1)
    return wallet.get("Diamonds") - before
end

game.start()
game.wait_for_scene("main_screen")
game.close_windows()

local fresh = gift(3, 0)
assert(claim(fresh) == 3, "a fresh gift pays")
assert(claim(fresh) == 0, "the same gift again pays nothing")
assert(claim(gift(4, 49, "&lt=48")) == 0, "an expired gift pays nothing")
assert(claim(gift(5, 47, "&lt=48")) == 5, "a gift within its lifetime pays")
assert(claim(gift(6, 0, "&uuid=another-player")) == 0, "a gift for another player pays nothing")

local reward = "mg://" .. Deeplink.Sign("rwrd?diamonds=7")
local before = wallet.get("Diamonds")
open(reward)
wait(1)
open(reward)
wait(1)
wallet.expect("Diamonds", before + 7)

-- Opened while the store's sheet asks about a pack: the gift waits for the main screen, the reward pays at once, and
-- the pack pays once when bought.
local during = gift(8, 0)
do
    -- Not held past the restart, which makes the bank anew.
    local bank = game.service("Game.Bank.IBankManager")
    wait_until(function() return bank.Initialized end, 10, "the store")
    before = wallet.get("Diamonds")
    assert(bank:Purchase("diamonds_1"))
end
find("TestStoreSheet/Buy")
open(during)
open("mg://" .. Deeplink.Sign("rwrd?diamonds=9"))
wait(1)
wallet.expect("Diamonds", before + 9)
tap("TestStoreSheet/Buy")
wait_until(function() return wallet.get("Diamonds") >= before + 9 + 80 end, 10, "the pack")
find("WinDeeplinkReward/Ok")
wait(0.6)
tap("WinDeeplinkReward/Ok")
wait(2)
wallet.expect("Diamonds", before + 9 + 80 + 8)
assert(log_count("Bought diamonds_1") == 1, "the pack was bought once")

soft_restart()
game.start()
game.wait_for_scene("main_screen")
game.close_windows()
before = wallet.get("Diamonds")
assert(claim(fresh) == 0, "a gift claimed in an earlier run pays nothing")
assert(claim(during) == 0, "nor the gift opened during the purchase")
open(reward)
wait(1)
wallet.expect("Diamonds", before)
