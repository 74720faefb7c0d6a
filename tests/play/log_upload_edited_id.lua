-- services
-- A player's id from a settings file that someone has edited goes into the address of the logs' upload as one value:
-- it can neither add to the request nor cut the archive's name short.
local Settings = import("Platform.Settings")
local game = require("game")

local ID = "a.b&f=mg.other&x=1"
-- Before the first frame, which reads the id.
Settings.SetString("PlayerIdHolder.Id", ID)
game.start()
tap("Hud/Options")
wait(0.8)
for _ = 1, 5 do
    tap("WinOptions/CopyId")
end

local function uploads()
    local found = {}
    for _, request in ipairs(services_journal()) do
        if request.target:find("^/prod/logs") then
            found[#found + 1] = request.target
        end
    end
    return found
end

wait_until(function() return #uploads() > 0 end, 30, "the logs' upload")
for _, target in ipairs(uploads()) do
    assert(not target:find("&", 1, true), "the id added to the request: " .. target)
    assert(target:find(".a.b%26f%3Dmg.other%26x%3D1.", 1, true), "the id is not in the archive's name: " .. target)
end
