-- The registry of currency counters, and the stored badges.
local Container = import("OrvelEngine.Container")

local hud = {}

function hud.OnInit()
    Container.Register("Game.UI.ICurrencyUIHandlersManager", import("Game.UI.CurrencyUIHandlersManager")())
    Container.Register("OrvelEngine.UI.Badges.IBadgeHandler", import("OrvelEngine.UI.Badges.BadgeHandler")())
end

return hud
