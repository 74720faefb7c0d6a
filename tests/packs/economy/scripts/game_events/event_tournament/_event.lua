-- A merge tournament that writes down each hook it is given.
TournamentMinItemLevelToScore = 3
TournamentStartPointsLimit = 500

calls = ""

local function note(name)
    calls = calls .. name .. ";"
end

function extern_Initialize()
    note("Initialize")
end
function extern_Activate()
    note("Activate")
end
function extern_Start()
    note("Start")
end
function extern_Stop()
    note("Stop")
end
function extern_Complete()
    note("Complete")
end
function extern_OnTimeFinished()
    note("OnTimeFinished")
end
function extern_ShowTournamentWindow()
    note("ShowTournamentWindow")
    this.IsTournamentWindowAvailable = false
    return true
end
