-- The board's back button, reached while a chest's opening lies over the board (as in the moment the opening comes
-- up), leaves the player where the opening is: the board is left only from the board itself, without an error.
local board, chests, game = require("board"), require("chests"), require("game")

game.start()
board.open()
chests.open("Cards2")
board.scene():OnClickBack()
wait(1)
assert(game.scene() == chests.SCENE, "the opening gave way to " .. tostring(game.scene()))
chests.claim_all()
game.wait_for_scene(board.SCENE)
board.scene():OnClickBack()
game.wait_for_scene("main_screen")
