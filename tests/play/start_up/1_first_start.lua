-- A fresh installation shows the loading screen, asks for consent, and ends on the main screen.
local game = require("game")
local shots = args[1]

find("LoadingScreenInitial/Logo")
if shots then screenshot(shots .. "/loading.png") end

find("WinConsent")
wait(1)
if shots then screenshot(shots .. "/consent.png") end
assert(not find("WinConsent/Message"):GetComponent("Text").text:find("<link"), "no link may show without an address")
key("back")
wait(1)
assert(try_find("WinConsent"), "the back key must not give consent")
assert(not find("WinConsent"):GetComponent("WinConsent").AdsIdAgree,
    "the advertising id waits for the player to give it")

game.start()
assert(game.scene() == "main_screen")
assert(log_count("Application was initialized") == 1)
assert(not try_find("LoadingScreenInitial"))
assert(not import("Game.GameConsent").IsAdsIdAgree)
if shots then screenshot(shots .. "/main.png") end
