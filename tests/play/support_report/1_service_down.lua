-- services
-- The options' support button, with the report service failing: the button turns red and the report waits for the
-- next start.
local game = require("game")

game.start()
wait(1)
services_switch("error,status=500,path=/prod/report,count=1000")
allow_error("report")
tap("Hud/Options")
wait(0.8)
tap("WinOptions/Support")
local label = find("WinOptions/Support"):GetComponentInChildren("Text")
wait_until(function()
    return label.color.r > 0.7 and label.color.g < 0.3
end, 30, "the support button turned red")
