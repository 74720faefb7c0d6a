-- services
-- The next start sends the report that failed; the support button then sends one that holds the database copy, the
-- current log, the packed logs and the payment queue, each once, and no settings, which hold the backend's tokens.
local accounts = require("accounts")
local game = require("game")

--- The reports in the service's store, by name.
local function reports()
    local found = {}
    local listing = io.popen("ls '" .. services_store() .. "/reports' 2>/dev/null")
    for name in listing:lines() do
        found[name] = true
    end
    listing:close()
    return found
end

local function count(set)
    local total = 0
    for _ in pairs(set) do
        total = total + 1
    end
    return total
end

--- The entry names of a ZIP, each with how often it comes.
local function entries(zip)
    local names = {}
    local listing = io.popen("zipinfo -1 '" .. zip .. "'")
    for name in listing:lines() do
        names[name] = (names[name] or 0) + 1
    end
    listing:close()
    return names
end

local data = services_store():gsub("%.services/store$", "")
-- A purchase that waits for validation.
local queue = assert(io.open(data .. "/payment_validation.json", "w"))
queue:write("[]")
queue:close()

game.start()
wait_until(function()
    return count(reports()) == 1
end, 30, "the report that failed last time")
assert(log_count("Previous support report file was found and sent") == 1, "it was sent as the earlier one")

-- Signed in, the settings hold the backend's tokens.
accounts.sign_in("Google", "Report Tester")
wait_until(function()
    return not try_find("WinSaveLoadProgress")
end, 30, "the sign-in")
wait(0.8)
local settings = assert(io.open(data .. "/settings.json")):read("a")
assert(settings:find("_@AuthService@_", 1, true), "a token is stored")

local before = reports()
tap("WinOptions/Support")
wait_until(function() return try_find("Win1BtnDlg/Message") end, 30, "the answer to the report")
local told = find("Win1BtnDlg/Message"):GetComponent("Text").text
assert(told:find("on its way"), "the player is told that it was sent: " .. told)
local sent
for name in pairs(reports()) do
    sent = not before[name] and name or sent
end
assert(sent, "a new report is in the store")
local zip = services_store() .. "/reports/" .. sent
local names = entries(zip)
local packed, logs = 0, 0
for name, times in pairs(names) do
    assert(times == 1, name .. " is packed " .. times .. " times")
    packed = packed + (name:find("^[^/]*%-.*%.zip$") and 1 or 0)
    logs = logs + (name:find("^%d+%-%d+[%.%d]*%.log$") and 1 or 0)
end
for _, name in ipairs({ "data.db", "payment_validation.json" }) do
    assert(names[name], name .. " is in the report")
end
for name in pairs(names) do
    assert(not name:find("settings", 1, true), name .. " is in the report")
end
assert(packed >= 1, "the packed logs of the last run are in the report")
assert(logs == 1, "the current log is in the report")
local token = assert(settings:match('jwt\\*"%s*:%s*\\*"([^"\\]+)'), "the token in the settings")
local all = io.popen("unzip -p '" .. zip .. "'"):read("a")
assert(not all:find(token, 1, true), "the backend's token is in the report")
