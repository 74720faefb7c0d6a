-- A board game that writes down each hook it is given; `switch_answer` is what its screen switches answer.
TournamentStartPointsLimit = 120

calls = ""
switch_answer = true

local function note(name)
    calls = calls .. name .. ";"
end

function extern_Start()
    note("Start")
end
function extern_OnTimeFinished()
    note("OnTimeFinished")
end
function extern_SwitchToEventMainScreen()
    note("SwitchToEvent")
    return switch_answer
end
function extern_SwitchToGameMainScreen()
    note("SwitchToGame")
    return switch_answer
end
