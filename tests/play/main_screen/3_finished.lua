-- After the last level nothing is played again; the game says that it is over, and stays usable.
local game = require("game")
local home = require("home")

game.start()
wait(1.5)
assert(not try_find("WinAreas"))
home.expect("harbour", "The Harbour, 10 / 10, All done!")

tap("Play")
wait(0.5)
assert(find("Win1BtnDlg/Message"):GetComponent("Text").text:find("finished every level"))
tap("Win1BtnDlg/Ok")
wait(0.5)
tap("main_screen/Collections")
game.wait_for_scene("collections")
