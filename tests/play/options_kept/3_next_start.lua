-- The next start has both switched off, and nothing of the music, the sounds or the ambient sounds is heard.
local AudioGroupManager = import("OrvelEngine.Audio.AudioGroupManager")
local GameOptions = import("Game.GameOptions")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
local options = GameOptions.Instance
assert(not options.MusicEnabled and not options.SoundsEnabled, "the switches made with the options open are kept")
local groups = AudioGroupManager.Instance
for _, group in ipairs({ "Music", "Sounds", "Ambients" }) do
    local volume = groups[group].Volume
    assert(volume < 0.001, ("the %s are heard at %s"):format(group, volume))
end
