-- services
-- On an empty data folder, against the local services: the location is looked up once, and the first stars reach
-- the stars leaderboard, after the player's account and leaderboard entry are made on their own.
local game = require("game")
local wallet = require("wallet")

local function seen(method, path)
    local count = 0
    for _, entry in ipairs(services_journal()) do
        if entry.method == method and entry.target:sub(1, #path) == path and entry.status == 200 then
            count = count + 1
        end
    end
    return count
end

game.start()
wallet.set("Stars", wallet.get("Stars") + 3)
for _ = 1, 600 do
    if seen("POST", "/prod/leaderboard/score") > 0 then
        break
    end
    wait(0.1)
end
assert(seen("GET", "/geo/json/") == 1, "one location lookup")
assert(seen("POST", "/prod/user/register") == 1, "one account")
assert(seen("POST", "/prod/leaderboard/player") == 1, "one leaderboard entry")
assert(seen("POST", "/prod/leaderboard/score") >= 1, "the stars were posted")
