-- The next run of the game still plays the level that the player reached.
local game = require("game")
local home = require("home")

game.start()
wait(1.5)
game.close_windows()
assert(game.service("Game.IPlayerGame").Level == 40)
home.expect("harbour", "The Harbour, 10 / 10, All done!")
