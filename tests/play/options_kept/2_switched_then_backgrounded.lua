-- The music stays off after the quit; then the sounds are switched off, the game goes to the background with the
-- options open, and the system ends it there without a word.
local GameOptions = import("Game.GameOptions")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
assert(not GameOptions.Instance.MusicEnabled, "the music switched off before the quit is off")
tap("Hud/Options")
wait(0.8)
tap("WinOptions/Sound")
wait(0.5)
assert(not GameOptions.Instance.SoundsEnabled, "the switch is heard at once")
pause()
wait(1)
os.exit(0)
