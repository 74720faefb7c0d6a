-- A new player, who restarts the game in the middle of every conversation and step, and quits for good in the
-- conversation that ends the first level.
local board, game, story = require("board"), require("game"), require("story")

local function restart()
    soft_restart()
    game.start({ story = true })
end

local function play()
    tap("Play")
    game.wait_for_scene(board.SCENE)
end

--- The step must come back after a restart. Gives its targets.
local function interrupted(name)
    story.expect_step(name)
    restart()
    play()
    return story.expect_step(name)
end

game.start({ story = true })
local opening = story.phrase()
story.next_phrase()
restart()
board.expect_equal(story.phrase(), opening)
story.read()

story.expect_step("play")
restart()
story.expect_step("play")
play()

board.tap(interrupted("emitter"))
board.tap(interrupted("second_item"))

-- The hand follows an item that is moved instead of merged.
local first = interrupted("merge")
local elsewhere = board.find("")[1]
board.drag(first, elsewhere)
local from, to = story.expect_step("merge")
assert(from == board.cell(elsewhere).Node or to == board.cell(elsewhere).Node, "the hand stayed behind")
board.drag(from, to)

board.tap(interrupted("hand_over"))
assert(not story.step(), "nothing else matters yet")

local last = board.tasks()[1]
board.arrange({ [elsewhere] = last })
board.tap(board.task(last))
story.next_phrase()
