-- A player who wants no help and no story is never held up, up to the end of the game.
local board, game, story = require("board"), require("game"), require("story")

game.start({ story = true })
story.phrase()
key("back")
story.expect_step("play")
tap("tutorial_popup")
assert(not story.step())
tap("Play")
game.wait_for_scene(board.SCENE)

story.expect_step("emitter")
tap("tutorial_popup")
wait(0.2)
assert(not story.step())
board.tap(board.emitter(1))

-- A lesson that can no longer be followed ends by itself.
story.expect_step("second_item")
board.fill("coin1")
wait(0.2)
assert(not story.step())

-- Leaving the main screen just as its bar stops takes no conversation along.
board.player().Level = 2
tap("Back")
game.wait_for_scene("main_screen")
wait(0.7)
tap("Play")
game.wait_for_scene(board.SCENE)
assert(not game.window())

-- Only the conversations around the present level are made up for: here the last area's end, and the finale.
board.player().Level = 31
soft_restart()
game.start({ story = true })
local conversations = 0
for _ = 1, 30 do
    wait(0.2)
    if try_find("WinConversation") then
        story.skip()
        conversations = conversations + 1
    elseif try_find("WinAreas") or try_find("WinAreaRestored") then
        key("back")
    end
end
board.expect_equal(conversations, 2)
