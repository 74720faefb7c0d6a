-- services
-- The stars leaderboard against the local services: the first stars reach it, the name is asked once, the country
-- and world lists of bots show the player's row at its real place, and Retry mends a failure.
local game = require("game")
local wallet = require("wallet")

game.start()
wallet.set("Stars", 40)

local function leaderboard()
    local node = try_find("WinStarsLeaderboard")
    return node and node:GetComponent("WinStarsLeaderboard")
end

local function list()
    local window = leaderboard()
    local rows = window and window.ShownRows
    return rows and #rows > 0 and rows
end

local function own_row(rows)
    for index = 1, #rows do
        if rows[index].IsPlayer then
            return rows[index]
        end
    end
end

-- The name is typed and entered at once, while its window still opens.
tap("Leaderboard")
find("WinPlayerName")
type_text("Ann Lee")
key("enter")
find("Win1BtnDlg/Ok")
wait(1)
tap("Win1BtnDlg/Ok")

local country = wait_until(list, 30, "the country list")
assert(#country > 10, "bots of the home country: " .. #country)
local mine = own_row(country)
assert(mine and mine.Score == 40, "the player's own stars are on the list")
assert(mine.Name == "Ann Lee", "under the chosen name: " .. tostring(mine.Name))
assert(find("WinStarsLeaderboard/Row/Content/Mine"), "the own row is highlighted")
if args[1] then
    screenshot(args[1])
end

tap("World")
local world = wait_until(function()
    return not leaderboard().CountryFilter and list()
end, 30, "the world list")
assert(own_row(world), "the player is in the world list too")
assert(#world >= #country, "the world has at least as many")

-- The next opening asks for no name; a failure shows Retry, which works once the switch is spent.
tap("WinStarsLeaderboard/CloseButton")
wait(1)
allow_error("AuthService: unavailable")
services_switch("error,status=503,path=/prod/leaderboard,method=GET,count=1")
tap("Leaderboard")
find("WinStarsLeaderboard/Retry")
assert(not try_find("WinPlayerName"), "the name is asked only once")
wait(0.5)
tap("WinStarsLeaderboard/Retry")
wait_until(list, 30, "the list after Retry")
assert(not try_find("WinStarsLeaderboard/Retry"), "Retry is gone")

-- An answer of success that holds the services' error body and no list is a failure too, not an empty leaderboard.
tap("WinStarsLeaderboard/CloseButton")
wait(1)
services_switch("reply,body=error,path=/prod/leaderboard,method=GET,count=1")
tap("Leaderboard")
wait_until(function()
    local retry = try_find("WinStarsLeaderboard/Retry")
    return retry and retry.ActiveInHierarchy
end, 30, "Retry after an answer without a list")
wait(0.5)
tap("WinStarsLeaderboard/Retry")
wait_until(list, 30, "the list after Retry")
