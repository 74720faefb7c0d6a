-- What changing screens and opening windows costs in the real game, with every frame drawn.
-- `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local autoplay, board, game = require("autoplay"), require("board"), require("game")

local FRAME_MS = 1000 / 60
local _, scene_settings = require("content").load_script("scenes_manager.lua")
local FADES_MS = 2000 * scene_settings.extern_GetFadeTime()

local frames, frame_start = {}, hardware_seconds()
after_each_frame(function()
    draw()
    local now = hardware_seconds()
    frames[#frames + 1], frame_start = (now - frame_start) * 1000, now
end)

--- The milliseconds of each frame that `action` runs.
local function time_frames(action)
    wait(1)
    frames = {}
    action()
    return frames
end

local function report(name, value)
    io.write(("%s %.1f\n"):format(name, value))
end

local function enter_board(name)
    press("Play")
    local total = 0
    local times = time_frames(function()
        release()
        game.wait_for_scene(board.SCENE)
    end)
    for _, milliseconds in ipairs(times) do
        total = total + math.max(milliseconds, FRAME_MS)
    end
    report("screens." .. name .. ".beside_fade_ms", total - FADES_MS)
end

--- Opens a window for the first time in this run, and closes it.
local function open(window, action)
    local times = time_frames(function()
        action()
        find(window)
        wait(0.5)
    end)
    report("windows." .. window .. ".longest_frame_ms", math.max(table.unpack(times)))
    while try_find(window) and window ~= "WinLevelCompleted" do
        key("back")
        wait(0.5)
    end
end

local function tapping(path)
    return function() tap(path) end
end

local function opening(window, ...)
    local arguments = table.pack(...)
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    return function() windows:OpenWindow(window, table.unpack(arguments)) end
end

game.start()
open("WinOptions", tapping("Hud/Options"))
open("WinAreas", tapping("Areas"))
open("WinPlayerName", opening("WinPlayerName"))
open("Win1BtnDlg", opening("Win1BtnDlg", "Not enough energy.", "OK"))

enter_board("first_board")
tap("Back")
game.wait_for_scene("main_screen")
enter_board("loaded_board")

open("WinInventory", tapping("Inventory"))
board.arrange { [30] = "fl3" }
board.tap(30)
open("WinItemInformation", tapping("ItemInfo"))
open("WinLevelCompleted", autoplay.finish_tasks)
board.claim()

tap("main_screen/Collections")
game.wait_for_scene("collections")
open("WinCollection", tapping(find("collections/List"):GetComponentInChildren("CollectionIcon")))
