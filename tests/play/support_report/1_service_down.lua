-- services
-- The options' support button, with the report service failing: the player is told that the report could not be
-- sent, and it waits for the next start.
local game = require("game")

game.start()
wait(1)
services_switch("error,status=500,path=/prod/report,count=1000")
allow_error("report")
tap("Hud/Options")
wait(0.8)
tap("WinOptions/Support")
wait_until(function() return try_find("Win1BtnDlg/Message") end, 30, "the answer to the report")
local told = find("Win1BtnDlg/Message"):GetComponent("Text").text
assert(told:find("could not be sent"), "the player is told that it failed: " .. told)
if args[1] then
    screenshot(args[1])
end
tap("Win1BtnDlg/Ok")
wait(1)
assert(find("WinOptions/Support"):GetComponent("Button").interactable, "the button is ready again")
