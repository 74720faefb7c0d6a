-- services
-- A newer application version offered by the store opens the app-update window on the main screen, which can be
-- closed while the skip window lasts; its gift comes once, at the first start of the offered version.
local Settings = import("Platform.Settings")
local UpdateController = import("Game.UpdateSystem.GameResourcesUpdaterController")
local board = require("board")
local game = require("game")

local shots = args[1]

services_switch("forced,version=1.2.0,count=20")
game.start()
game.wait_for_scene("main_screen")
wait_until(function() return UpdateController.IsAppUpdateAvailable end, 30, "the offer")
assert(not UpdateController.IsAppUpdateForced)
assert(log_count("A new application version is available: '1.2.0', current version: '1.1.0'") == 1)

-- The window shows where there is a store page to open.
Settings.SetString("StorePageUrl", "https://store.invalid/orvel-merge")
local function restart_to_main_screen()
    soft_restart()
    game.start()
    game.wait_for_scene("main_screen")
end
restart_to_main_screen()
find("WinReward")
if shots then
    wait(1)
    screenshot(shots .. "/app_update.png")
end
assert(find("WinReward/CloseButton"))
tap("WinReward/CloseButton")
wait_until(function() return not try_find("WinReward") end, 10, "the window to close")
assert(log_count("Application update was skipped by user") == 1)

-- Once the running version is at least the offered one, the gift is paid, and only once.
local diamonds = board.balance("Diamonds")
Settings.SetString("app_update_reward_version", "1.1.0")
restart_to_main_screen()
assert(board.balance("Diamonds") == diamonds + 3, board.balance("Diamonds"))
if try_find("WinReward") then
    tap("WinReward/CloseButton")
end
restart_to_main_screen()
assert(board.balance("Diamonds") == diamonds + 3, board.balance("Diamonds"))
-- A game ended after the gift was saved but before the settings lost the offer pays nothing more at its next start.
Settings.SetString("app_update_reward_version", "1.1.0")
restart_to_main_screen()
assert(board.balance("Diamonds") == diamonds + 3, "the gift was paid twice: " .. board.balance("Diamonds"))
