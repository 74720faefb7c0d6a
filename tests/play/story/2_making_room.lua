-- The level that was left during its conversation can still be claimed. Then the board fills up.
local board, game, story = require("board"), require("game"), require("story")

local function play()
    tap("Play")
    game.wait_for_scene(board.SCENE)
end

game.start({ story = true })
play()
board.claim()
local missed = import("Game.Conversation")("garden_first_orders", "@conversations").CurrentPhrase.Text
assert(missed:find(story.phrase(), 1, true), "the conversation that was cut short is not made up for")
story.read()
play()
assert(not story.step())

board.fill("tl1")
board.tap(story.expect_step("sell_pick"))

-- Leaving the board takes a step away without completing it.
story.expect_step("sell")
board.tap("Back")
game.wait_for_scene("main_screen")
assert(not story.step() and not story.tutorial():IsCompleted("sell"))
wait(1)
play()
board.tap(board.find("tl1")[2])
board.tap(story.expect_step("sell"))

board.drag(story.expect_step("inventory"))
wait(0.2)
assert(not story.step() and story.tutorial():IsCompleted("board_lessons"))
