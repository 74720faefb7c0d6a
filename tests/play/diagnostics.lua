-- services
-- The SDK stand-ins write what they are asked, and every error line reaches the remote error log once.
local game = require("game")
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
