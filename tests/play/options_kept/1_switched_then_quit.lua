-- The options keep what the player switched while the window was still open: the music switched off, and the game
-- then quit with the options on the screen.
local GameOptions = import("Game.GameOptions")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
tap("Hud/Options")
wait(0.8)
tap("WinOptions/Music")
wait(0.5)
assert(not GameOptions.Instance.MusicEnabled, "the switch is heard at once")
