-- What opening the stars leaderboard costs against the local services, with every frame drawn: from the tap until its
-- rows show, and its closing. `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local game, wallet = require("game"), require("wallet")

local frames, frame_start = {}, hardware_seconds()
after_each_frame(function()
    draw()
    local now = hardware_seconds()
    frames[#frames + 1], frame_start = (now - frame_start) * 1000, now
end)

local function rows()
    local node = try_find("WinStarsLeaderboard")
    local shown = node and node:GetComponent("WinStarsLeaderboard").ShownRows
    return shown and #shown > 0
end

game.start()
wallet.player().Name = "Ann"
wallet.set("Stars", 40)

for _, name in ipairs({ "first", "again" }) do
    wait(2)
    frames = {}
    tap("Leaderboard")
    wait_until(rows, 30, "the rows")
    wait(0.5)
    io.write(("leaderboard.open_%s.longest_frame_ms %.1f\n"):format(name, math.max(table.unpack(frames))))
    io.write(("leaderboard.open_%s.frames %d\n"):format(name, #frames))
    frames = {}
    key("back")
    wait(0.5)
    assert(not try_find("WinStarsLeaderboard"), "the leaderboard stays open")
    io.write(("leaderboard.close_%s.longest_frame_ms %.1f\n"):format(name, math.max(table.unpack(frames))))
end
