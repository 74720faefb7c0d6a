-- A player reaches level 40 under content of that many levels; the next start runs content of 30.
local game = require("game")
local home = require("home")

game.start()
home.skip_shed_lesson()
home.play_up_to(40)
home.come_back()
home.watch_completion()
-- Else the golden pass's intro comes up at each start.
home.start_pass()
home.expect("harbour", "The Harbour, 10 / 10, All done!")
