-- The tournaments: the player's session on the tournament service and the manager of each event's match. A run
-- without the tournament service (offline play) registers neither, and both tournaments stay unavailable.
local Container = import("OrvelEngine.Container")
local GameOnManager = import("OrvelEngine.GameOn.GameOnManager")
local TournamentManager = import("Game.GameOn.Tournaments.TournamentManager")
local Tween = import("Platform.Tween")
local events = require("events")

--- How often the service is asked again for a tournament to join.
local CHECK_SECONDS = 600

local tournaments = {}

function tournaments.OnInit()
    if not Container.TryGet("OrvelEngine.GameOn.Api.IGameOnApi") then
        return
    end
    local player = Container.Get("Game.IPlayerGame")
    Container.Register("OrvelEngine.GameOn.IGameOnManager", GameOnManager(player.Name))
    local manager = TournamentManager()
    manager:Initialize(player)
    Container.Register("OrvelEngine.GameOn.Tournaments.ITournamentManager", manager)
    tournaments.manager = manager
end

local function check_every_ten_minutes()
    Tween.Wait(tournaments.manager, CHECK_SECONDS):UseUnscaledTime():OnComplete(function()
        events.check_tournaments()
        check_every_ten_minutes()
    end)
end

--- The tournaments are looked for at start, after each level and every ten minutes.
function tournaments.OnGameInitialized()
    if not tournaments.manager then
        return
    end
    events.check_tournaments()
    Container.Get("Game.IPlayerGame").OnLevelChanged:AddListener(events.check_tournaments)
    check_every_ten_minutes()
end

return tournaments
