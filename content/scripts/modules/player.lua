-- The player, the road by which prices are paid and rewards granted, and the daily reset.
local Container = import("OrvelEngine.Container")
local CurrencyHelper = import("Game.Helpers.CurrencyHelper")
local EveryDayEvent = import("Game.Helpers.EveryDayEvent")
local PlayerGame = import("Game.PlayerGame")

local module = {}

function module.OnInit()
    local player = PlayerGame()
    player:Initialize()
    Container.Register("Game.IPlayerGame", player)
    Container.Register("Game.Helpers.ICurrencyHelper", CurrencyHelper())
    Container.Register("Game.Helpers.IEveryDayEvent", EveryDayEvent())
end

return module
