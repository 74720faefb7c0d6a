-- A tip never points at an item that lies under its own popup.
local board, game, story = require("board"), require("game"), require("story")

game.start({ story = true })
story.skip()
for _, lesson in ipairs({ "play", "emitter", "second_item", "merge", "hand_over", "sell_pick", "sell" }) do
    story.tutorial():SetCompleted(lesson)
end
story.tutorial():Hide()
board.open()

board.arrange { [30] = "tl3", [59] = "tl1" }
board.fill("coin1")
board.tap(30)
story.expect_step("inventory")
local from, to = table.unpack(story.tutorial().CurrentEntity.Animations[1].Targets)
board.drag(from, to)
assert(not story.step())
