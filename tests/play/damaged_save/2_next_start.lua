-- The next start finds the damage before it writes anything, sets the save aside unchanged, says where, and stops.
local shots = args[1]

expect_error("can't be used: the quick check found")
wait_until(pending_alert, 10, "the alert")
local alert = pending_alert()
assert(alert:find("set aside, unchanged, as:") or alert:find("отложен без изменений как:"), alert)
local kept = alert:match("\n(/[^\n]+%.db)\n")
assert(kept and io.open(kept), "the save is kept where the alert says: " .. alert)
assert(not io.open(kept:match("^(.*/)") .. "data.db"), "nothing takes the save's place before the answer")
wait(0.5)
if shots then screenshot(shots .. "/damaged_at_start.png") end
tap("AlertWindow/Positive")
assert(not pending_alert())
