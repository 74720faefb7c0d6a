-- The tournaments: the player's session on the tournament service and the manager of each event's match. A run
-- without the tournament service (offline play) registers neither, and both tournaments stay unavailable.
local Container = import("OrvelEngine.Container")
local GameOnManager = import("OrvelEngine.GameOn.GameOnManager")
local TournamentManager = import("Game.GameOn.Tournaments.TournamentManager")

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
end

return tournaments
