-- Whether every analytics provider and every error and report sender of the game is at work, as the SDK stand-ins and
-- the local services see it. For scripts that run with the local services.
local Console = import("Platform.Console")

local senders = {}

local STARTED = {
    "FirebaseAnalyticsProvider: Initialized.", "AppsFlyerAnalytics: AppsFlyer SDK ",
    "Facebook: Init complete. FB.IsInitialized: True", "ErrSender: Initialized.",
}

--- Logs an error line with that text and waits for the local services' remote error log to keep it.
function senders.expect_remote_error(text)
    expect_error(text)
    Console.Error(text)
    wait_until(function()
        for _, record in ipairs(services_errors()) do
            if record.msg:sub(1, #text) == text then
                return true
            end
        end
    end, 10, "the remote error log's record")
end

--- Checks that the analytics SDKs and the crash reporter started, then has one error line reach the remote error log
--- and the crash reporter and a support report reach the local services, which it waits for.
function senders.expect_on()
    for _, line in ipairs(STARTED) do
        assert(log_count(line) > 0, "not started: " .. line)
    end

    local text = "a line that every error sender reports"
    senders.expect_remote_error(text)
    local crash_reports = services_store():gsub("%.services/store$", "") .. "/sdk/crash_reports.txt"
    wait_until(function()
        local file = io.open(crash_reports)
        local found = file and file:read("a"):find('Log "' .. text, 1, true)
        if file then
            file:close()
        end
        return found
    end, 10, "the crash reporter's line")

    -- The support report, as the console's command sends it.
    local console = find("DebugConsole"):GetComponent("DebugConsole")
    if console.IsShown then
        key("backquote")
        wait_frames(2)
    end
    key("backquote")
    wait_until(function()
        return find("DebugConsole/CommandLine"):GetComponent("DCInputField").IsFocused
    end, 5, "the console's line")
    type_text("report")
    key("enter")
    key("backquote")
    wait_until(function()
        return log_count("The support report was sent") > 0
    end, 30, "the support report")
end

return senders
