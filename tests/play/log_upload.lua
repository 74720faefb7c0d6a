-- services
-- Five taps on the player's id in the options send the logs to the local services: the id turns green once the
-- archive is in their store, and red when the route fails.
local game = require("game")

game.start()
tap("Hud/Options")
wait(0.8)

local function id_color()
    return find("WinOptions/PlayerId"):GetComponent("Text").color
end

local function tap_id(times)
    for _ = 1, times do
        tap("WinOptions/CopyId")
    end
end

local function is_green(color)
    return color.g > 0.5 and color.r < 0.5
end

local function is_red(color)
    return color.r > 0.7 and color.g < 0.3
end

local function archives()
    local found = {}
    local listing = io.popen("ls '" .. services_store() .. "/logs' 2>/dev/null")
    for name in listing:lines() do
        if name:find("^mg%..+%.zip$") then
            found[#found + 1] = name
        end
    end
    listing:close()
    return found
end

tap_id(4)
wait(1)
assert(#archives() == 0 and not is_green(id_color()), "four taps send nothing")
tap_id(1)
wait_until(function()
    return is_green(id_color())
end, 30, "the id turned green")
assert(#archives() >= 1, "the archive is in the store's logs folder")

-- Sent again in the same run, the archive that holds the later parts has the name of the first: the store keeps both.
local first = #archives()
tap("WinOptions/CloseButton")
wait(0.8)
tap("Hud/Options")
wait(0.8)
tap_id(5)
wait_until(function()
    return is_green(id_color())
end, 30, "the id turned green again")
assert(#archives() == first + 1, "the later parts were kept beside the earlier ones")

-- With the route failing, five taps in the window opened again end in red.
tap("WinOptions/CloseButton")
wait(0.8)
local before = #archives()
services_switch("error,status=500,path=/prod/logs,count=1000")
tap("Hud/Options")
wait(0.8)
tap_id(5)
wait_until(function()
    return is_red(id_color())
end, 30, "the id turned red")
assert(#archives() == before, "nothing more was kept")
