-- A link into a screen takes the player there only from where the player could go too: it waits while the intro
-- plays, while the board is shown, while the store's sheet asks to pay and while the game restarts, and opens the
-- screen once the main screen is free; opened twice at once, it opens the screen once. So does a reward link's chest,
-- which is paid at once and opened from the main screen.
local chests = require("chests")
local Deeplink = import("Game.Marketing.Deeplink")
local game = require("game")

local LINK = "mg://n_cstm?open_collections"

local function open(link)
    pause()
    open_link(link)
    resume()
end

--- The link again, after another: the game passes on a link only when it differs from the last one.
local function open_again()
    open("mg://n_link?https://example.org/")
    open(LINK)
end

--- Each scene that the player was shown from now on, in turn.
local shown = {}
local last = ""
local stop = after_each_frame(function()
    local scene = game.scene()
    if scene ~= last and scene ~= "" then
        shown[#shown + 1] = scene
    end
    last = scene
end)

local function count(scene)
    local times = 0
    for _, name in ipairs(shown) do
        times = times + (name == scene and 1 or 0)
    end
    return times
end

local function back_to_main_screen()
    tap("collections/Back")
    game.wait_for_scene("main_screen")
    game.close_windows()
end

--- Whether each time that the scene was shown the main screen was shown just before it.
local function from_main_screen(scene)
    for index, name in ipairs(shown) do
        if name == scene and shown[index - 1] ~= "main_screen" then
            return false
        end
    end
    return true
end

-- Over the intro of a new game, which plays on; the main screen that follows it opens the chest and the collections.
game.start({ intro = true })
game.wait_for_scene("intro")
-- Signed once the game's configuration is read.
open("mg://" .. Deeplink.Sign('rwrd?lootbox={"Cards2":1}'))
open(LINK)
wait(2)
assert(game.scene() == "intro", "the intro plays on, not " .. game.scene())
assert(#chests.manager().Queued == 1, "the chest is paid, and waits")
key("back")
for _ = 1, 60 do
    if game.scene() == chests.SCENE and game.takes_input() then
        chests.claim_all()
    end
    if count("collections") == 1 and count(chests.SCENE) == 1 and game.takes_input() then
        break
    end
    wait(0.5)
end
assert(count("collections") == 1 and count(chests.SCENE) == 1, "the chest and the collections, once each")
assert(from_main_screen("collections") and from_main_screen(chests.SCENE), "both from the main screen")
if game.scene() == chests.SCENE then
    chests.claim_all()
end
wait_until(function() return game.scene() == "collections" and game.takes_input() end, 30, "the collections")
back_to_main_screen()

-- On the board, and twice at once.
tap("Play")
game.wait_for_scene("merge_game")
open(LINK)
open("mg://n_link?https://example.org/")
open(LINK)
wait(2)
assert(game.scene() == "merge_game", "the board stays, not " .. game.scene())
local opened = count("collections")
find("merge_game/Back")
tap("merge_game/Back")
wait_until(function() return game.scene() == "collections" and game.takes_input() end, 30, "the collections")
wait(2)
assert(count("collections") == opened + 1, "opened once")
back_to_main_screen()

-- While the store's sheet asks to pay, which the player then declines.
local bank = game.service("Game.Bank.IBankManager")
wait_until(function() return bank.Initialized end, 10, "the store")
assert(bank:Purchase("diamonds_1"))
find("TestStoreSheet/Cancel")
opened = count("collections")
open_again()
wait(2)
assert(game.scene() == "main_screen" and try_find("TestStoreSheet/Cancel"), "the sheet stays, on the main screen")
tap("TestStoreSheet/Cancel")
wait_until(function() return game.scene() == "collections" and game.takes_input() end, 30, "the collections")
assert(count("collections") == opened + 1, "opened once")
back_to_main_screen()

-- While the game restarts: nothing opens before the main screen, and the game plays on.
soft_restart()
open_again()
game.start()
wait_until(function()
    return (game.scene() == "main_screen" or game.scene() == "collections") and game.takes_input()
end, 30, "the first screen")
wait(2)
assert(from_main_screen("collections"), "the collections open from the main screen")
if game.scene() == "collections" then
    back_to_main_screen()
end
stop()
