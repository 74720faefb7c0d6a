-- services
-- A new player plays the whole game: consent, story, tutorial, every level and every chest.
-- Prints what each level took.
local autoplay, board, chests = require("autoplay"), require("board"), require("chests")
local game, story = require("game"), require("story")
local Time = import("Platform.Time")

local OPENING_LEVELS = 5
local MAX_WAIT_SECONDS = { energy = 3 * 3600, emitter = 5 * 60 }

local levels = require("content").load_script("merge_game/levels.lua")

local function play_level(level)
    local started = Time.Now
    autoplay.seconds_waited = { energy = 0, emitter = 0 }
    local moves = autoplay.play_until(function() return board.player().Level > level end)
    -- What the last move set going, such as a bubble that expired meanwhile leaving the board, ends first.
    wait_until(function() return board.scene().AnimationsCount == 0 end, 10, "the board to rest")
    board.expect_saved()

    local waited = autoplay.seconds_waited
    print(("level %2d: %3d moves in %3.0f s, waited %3d min for energy and %3d s for emitters, %3d energy left"):format(
        level, moves, Time.Now - started, waited.energy // 60, waited.emitter, board.balance("Energy")))
    assert(level > OPENING_LEVELS or waited.energy + waited.emitter == 0, "the first levels need no waiting")
    assert(waited.energy <= MAX_WAIT_SECONDS.energy and waited.emitter <= MAX_WAIT_SECONDS.emitter, "it is a wall")
end

autoplay.play_until(function() return autoplay.is_at(board.SCENE) end)
for level = 1, #levels do
    play_level(level)
end

-- After the finale, the play button only tells that there is no more.
autoplay.play_until(function() return try_find("Win1BtnDlg") end)
board.expect_equal(game.scene(), "main_screen")
board.expect_equal(#chests.manager().Queued, 0)
assert(story.tutorial():IsCompleted("board_lessons"), "a lesson was never given")

-- All along, every analytics provider and every error and report sender was at work. The memory benchmark plays this
-- offline, where the senders have nowhere to send.
if services_base() then
    require("senders").expect_on()
end
