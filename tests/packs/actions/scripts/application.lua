local Worker = import("OrvelEngine.Actions.Worker")
local CallApp = import("OrvelEngine.Actions.Classes.ActionCallAppLuaFunc")

Worker.Initialize()
received = ""

function Receive(value)
    received = received .. tostring(value) .. " "
end

function StartCall(funcName, value)
    Worker.Instance:StartActionLua(CallApp("call", funcName, value))
end
