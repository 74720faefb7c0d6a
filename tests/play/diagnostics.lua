-- services
-- A new player's run as the SDK stand-ins write it: their start calls, every named event with its attributes before its
-- metrics, one install conversion, the milestone at the social network, the loading stages, and a crash-report line
-- and an "app_error" for every error line, each distinct one of which reaches the remote error log once.
local board, game = require("board"), require("game")
local Console = import("Platform.Console")

game.start()
local data = services_store():gsub("%.services/store$", "")

local function read(name)
    local file = io.open(data .. "/sdk/" .. name)
    if not file then
        return ""
    end
    local text = file:read("a")
    file:close()
    return text
end

--- How many lines of the text begin with the prefix.
local function lines_with(text, prefix)
    local total = 0
    for line in text:gmatch("[^\n]+") do
        total = total + (line:sub(1, #prefix) == prefix and 1 or 0)
    end
    return total
end

--- Where each piece comes in the text, checking that they come in this order.
local function in_order(text, pieces)
    local from = 1
    for _, piece in ipairs(pieces) do
        local at = text:find(piece, from, true)
        assert(at, "'" .. piece .. "' after position " .. from .. " in:\n" .. text)
        from = at + #piece
    end
end

wait(1)
in_order(read("analytics.txt"), {
    "SetAnalyticsCollectionEnabled true", 'SetUserProperty sign_up_method "Google"', "SetUserId ",
    "SetSessionTimeoutDuration 30 min", "SetUserProperty p_sessions ", 'SetUserProperty p_sandbox "0"',
})
in_order(read("analytics.txt"), { 'SetUserProperty p_day "0"' })
in_order(read("analytics.txt"), { 'LogEvent attr_conversion mg_media_source="organic"' })
in_order(read("attribution.txt"), { "InitSdk ", "StartSdk ", 'onConversionDataSuccess {"af_status":"Organic"}' })

-- A day later the day property rises.
skip_time(86400)
wait(1)
in_order(read("analytics.txt"), { 'SetUserProperty p_day "1"' })

-- The fourth level completed is a milestone, which alone of these events goes to the social network as well.
board.player().Level = 4
board.open()
board.complete_level()
assert(log_count("Recorded the app event mst_level4 ") == 1, "the milestone reaches the social network once")
in_order(read("analytics.txt"), { "LogEvent level_complete ", "LogEvent mst_level4 " })
assert(log_count("Recorded the app event ") == 1, "no other event reaches the social network")

-- An error line, typed as a console command twice: one record, one crash-report line and one "app_error".
expect_error("a played error")
key("backquote")
wait_until(function()
    return find("DebugConsole/CommandLine"):GetComponent("DCInputField").IsFocused
end, 5, "the console's line")
for _ = 1, 2 do
    type_text("log_error a played error")
    key("enter")
end
key("backquote")
local records = wait_until(function()
    local list = services_errors()
    return #list > 0 and list
end, 10, "the error record")
wait(1)
assert(#services_errors() == 1, "a repeat within ten seconds makes no record")
assert(records[1].msg:find("^a played error"), records[1].msg)
assert(records[1].v > 0 and #records[1].uid > 0, "the record names the player and the version")
in_order(read("crash_reports.txt"), { 'Log "a played error' })
in_order(read("analytics.txt"), { 'LogEvent app_error entity_source="a played error' })

-- While the service refuses with 401 or with error texts that vary, each line still makes one record, and later lines
-- still arrive.
allow_error("FireStoreErrorSender:")
services_switch("error,status=401,path=/addError")
expect_error("refused once")
Console.Error("refused once")
wait(1)
services_switch("error,status=500,body=varying,path=/addError,count=3")
expect_error("varied answers")
Console.Error("varied answers")
wait(2)
assert(#services_errors() == 1, "refused records are dropped")
local uploads = 0
for _, entry in ipairs(services_journal()) do
    uploads = uploads + (entry.target == "/addError" and 1 or 0)
end
assert(uploads == 3, "one upload for each line, and none for the sender's own lines: " .. uploads)
services_clear()
expect_error("arrives after")
Console.Error("arrives after")
wait_until(function()
    return #services_errors() == 2
end, 10, "a later record")

-- Every error line, the sender's own included, made one crash-report line and one "app_error".
wait(1)
local error_lines = 5 + log_count("FireStoreErrorSender: ")
assert(lines_with(read("crash_reports.txt"), "Log ") == error_lines, read("crash_reports.txt"))
assert(lines_with(read("analytics.txt"), "LogEvent app_error ") == error_lines, "an \"app_error\" for each error line")

-- The start-up and each scene load each sent one completed stage. The load watchdog hands them over from its own
-- thread, on its tick of the machine's clock, which stepped frames outrun: from here on frames take real time.
real_time()
local scene_loads = log_count("] Scene loading' was completed in ")
assert(scene_loads >= 3, "the first scene, the main screen and the board were loaded")
wait_until(function()
    return lines_with(read("analytics.txt"), 'LogEvent load_stage_completed entity_name="Scene loading') == scene_loads
end, 10, "one event for each completed scene load")
assert(lines_with(read("analytics.txt"), 'LogEvent load_stage_completed entity_name="Start-up" ') == 1,
    "the start-up stage")

-- The attribution SDK had every named event the analytics SDK had, in the same order; and the analytics SDK had each
-- with its attributes (texts) before its metrics (numbers).
local names = {}
for line in read("analytics.txt"):gmatch("[^\n]+") do
    local name, parameters = line:match("^LogEvent (%S+)(.*)$")
    if name then
        names[#names + 1] = name
        local first_metric = parameters:find(" [%w_]+=[%d%-]")
        assert(not first_metric or not parameters:find(" [%w_]+=\"", first_metric), "attributes first: " .. line)
    end
end
local attributed = {}
for name in read("attribution.txt"):gmatch("\nSendEvent (%S+)") do
    attributed[#attributed + 1] = name
end
assert(table.concat(attributed, " ") == table.concat(names, " "), table.concat(attributed, " "))

-- The next start reports the same organic install, which makes no second conversion event.
soft_restart()
game.start()
wait(1)
assert(log_count('onConversionDataSuccess. Skip "attr_conversion" event.') == 1, "the conversion is known")
assert(lines_with(read("analytics.txt"), "LogEvent attr_conversion ") == 1, "one conversion event for the install")
