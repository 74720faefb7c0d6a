-- The special offers, as a player reaches and buys them.
local game = require("game")
local home = require("home")
local wallet = require("wallet")
local Settings = import("Platform.Settings")

local offers = {}

function offers.handler()
    return game.service("Game.Marketing.Offers.IOffersHandler")
end

--- Opens the window of the first special offer, its pack priced, in a game started at the main screen with its store
--- ready. Offers are switched on by the remote configuration, which these starts do not have; the first comes with
--- level 4, and so does the golden pass.
function offers.open_first_window()
    offers.handler().Active = true
    game.service("Game.IPlayerGame").Level = 4
    home.start_pass()
    wait_until(function() return offers.handler().CurrentOffer end, 10, "the offer")
    wait(1)
    if not try_find("WinOffer1") then
        tap("main_screen/SpecialOffer")
    end
    -- Priced: the window has put the offer's pack in the deal that it sells.
    find("WinOffer1/Ok")
    wait(1)
end

--- Starts the game at the level that brings the first special offer, and opens its window.
function offers.open_first()
    game.start()
    game.wait_for_scene("main_screen")
    wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
    offers.open_first_window()
end

--- Buys the open window's pack at a test store that settles the payment `seconds` later, and answers the diamonds
--- held before it.
function offers.buy_pending(seconds)
    Settings.SetString("TestStoreAnswer", "Pending")
    Settings.SetFloat("TestStorePendingSeconds", seconds)
    local diamonds = wallet.get("Diamonds")
    tap("WinOffer1/Ok")
    return diamonds
end

return offers
