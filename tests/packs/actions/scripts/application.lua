local Worker = import("OrvelEngine.Actions.Worker")
local CallApp = import("OrvelEngine.Actions.Classes.ActionCallAppLuaFunc")

Worker.Initialize()
received = ""
--- Run by Grant once its total is written, when a test sets it.
after_grant = nil

function Receive(value)
    received = received .. tostring(value) .. " "
end

function StartCall(funcName, value)
    Worker.Instance:StartActionLua(CallApp("call", funcName, value))
end

--- Puts a call off and makes it at once, as a script does that hands out what it stored as soon as it may.
function CallNow(funcName, value)
    local action = CallApp("now", funcName, value)
    Worker.Instance:StartActionLua(action)
    action:Complete()
end

--- Adds to a stored total.
function Grant(amount)
    local data = import("OrvelEngine.DataAccess").Instance
    data:GlobalValueSet("granted", data:GlobalValueGet("granted", 0) + amount)
    if after_grant then
        after_grant()
    end
end

--- Adds to the stored total and then fails, as a script with a fault in its second half does.
function GrantThenFail(amount)
    Grant(amount)
    error("the grant's mark cannot be written")
end
