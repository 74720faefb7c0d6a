-- services
-- After the rest the next level brings the three packs; their countdown runs out on time, and the tile goes.
local game = require("game")

--- Lets time pass for the game and its services alike.
local function pass(seconds)
    services_move_clock(seconds)
    skip_time(seconds)
end

-- Hours skipped at once leave the backend's session behind, which has nothing to do with the offers.
allow_error("AuthService")

game.start()
wait(1)
assert(not try_find("main_screen/SpecialOffer"), "an offer came during the rest")
pass(4 * 3600 + 60)
local player = game.service("Game.IPlayerGame")
player.Level = player.Level + 1
wait(1)
local handler = game.service("Game.Marketing.Offers.IOffersHandler")
assert(handler.CurrentOffer and handler.CurrentOffer.Info.OfferId == "three_packs", "no three-pack offer")
find("main_screen/SpecialOffer")
pass(2 * 3600 - 60)
wait(1.5)
assert(try_find("main_screen/SpecialOffer"), "the offer ended early")
pass(61)
wait(1.5)
assert(not try_find("main_screen/SpecialOffer"), "the offer outlived its countdown")
