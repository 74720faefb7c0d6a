-- The main screen, as the player sees it.
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")
local AmbientPlayer = import("OrvelEngine.Audio.AmbientPlayer")

local home = {}

local function text(path)
    local node = try_find("main_screen/" .. path)
    return node and node:GetComponent("Text").text or "-"
end

--- Fails unless the background, the ambience and the bottom buttons are those given; a hidden button reads "-".
function home.expect(area_id, buttons)
    local shown = ("%s, %s, %s"):format(text("AreaName"), text("Areas/Label"), text("Play/Caption"))
    local background = game.service("Game.MergeGames.MergeGame.IAreaManager").BackgroundArea.Id
    if shown ~= buttons or background ~= area_id or not AmbientPlayer.Instance:IsPlaying(area_id) then
        error(("expected %s: %s, but got %s: %s"):format(area_id, buttons, background, shown), 2)
    end
end

--- Counts the shed's lesson as seen: from level 5 it points at the shed's tile, and no window comes up over it.
function home.skip_shed_lesson()
    game.service("Game.TutorialSystem.ITutorial"):SetCompleted("search")
end

--- Enters the board, and is given a level there.
function home.play_up_to(level)
    tap("Play")
    game.wait_for_scene("merge_game")
    game.service("Game.IPlayerGame").Level = level
end

function home.come_back()
    tap("Back")
    game.wait_for_scene("main_screen")
end

--- Closes the window that plays the restoration of a finished area, as soon as it is open.
function home.skip_restoration()
    find("WinAreaRestored")
    wait_until(function() return game.window() and game.window().Interactive end, 5, "the window to open")
    tap("WinAreaRestored/CloseButton")
    wait_until(function() return not try_find("WinAreaRestored") end, 5, "the restoration to close")
end

--- Waits for the areas window to play the completion of an area, after its restoration.
function home.watch_completion()
    home.skip_restoration()
    find("WinAreas")
    wait_until(function() return not try_find("WinAreas") end, 10, "the areas window to close")
    wait(0.1)
end

--- The name of the window on top once it takes taps, if it is one of those given.
local function front_of(names, seconds)
    local shown
    wait_until(function()
        local window = game.window()
        for _, name in ipairs(names) do
            if window and window.Name == name and window.Interactive then
                shown = name
            end
        end
        return shown ~= nil
    end, seconds, table.concat(names, " or ") .. " to open")
    return shown
end

--- Says not now to a merge event's offer, if one is open, as a player who came for something else does.
function home.decline_event_offer()
    if try_find("WinEventMerge") then
        front_of({ "WinEventMerge" }, 5)
        tap("WinEventMerge/CloseButton")
        wait_until(function() return not try_find("WinEventMerge") end, 5, "the event's offer to close")
    end
end

--- From level 4 the golden pass's intro comes up on the main screen once nothing else is shown there, and again at
--- each start until the pass runs. A merge event offered on the same arrival comes first and is declined. Starts the
--- pass as the intro's button does, and closes the track that it opens.
function home.start_pass()
    local function front(name)
        front_of({ name }, 10)
        -- The track pulses once it is open.
        wait(0.5)
    end
    if front_of({ "WinEventMerge", "WinGoldenPassIntro" }, 10) == "WinEventMerge" then
        home.decline_event_offer()
    end
    front("WinGoldenPassIntro")
    tap("WinGoldenPassIntro/Ok")
    front("WinGoldenPass")
    tap("WinGoldenPass/CloseButton")
    wait_until(function() return not try_find("WinGoldenPass") end, 5, "the pass's track to close")
end

--- What the fortune wheel's prizes add to, but for its chests.
--- Starts the game on the main screen at the level that brings the golden pass, with the pass started and nothing in
--- front of the screen.
function home.start_with_pass()
    game.start()
    game.wait_for_scene("main_screen")
    game.service("Game.IPlayerGame").Level = 4
    home.start_pass()
    game.close_windows()
end

--- Opens the golden pass's purchase window through its track, as a player does.
function home.open_pass_purchase()
    tap("main_screen/GoldenPass")
    find("WinGoldenPass")
    wait(0.6)
    tap("WinGoldenPass/Activate")
    find("WinGoldenPassPurchase")
    wait(0.6)
end

function home.coins()
    return wallet.get("Gold") + wallet.get("Diamonds") + wallet.get("Energy")
end

--- Waits for the wheel's spin that has begun to pay its prize; `before` is what `home.coins()` gave before its tap,
--- less any diamonds that it cost. A chest opens in its close-up, and the wheel comes back after it.
function home.collect_spin(before)
    assert(not try_find("WinFortuneWheel/Spin"), "a second spin may start")
    wait_until(function() return try_find("WinFortuneWheel/Spin") end, 15, "the end of the spin")
    wait(1.5)
    if game.scene() == chests.SCENE then
        chests.claim_to_main()
        find("WinFortuneWheel")
        wait(1)
    else
        assert(home.coins() > before, "the prize was not paid")
    end
end

return home
