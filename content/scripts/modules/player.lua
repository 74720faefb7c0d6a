-- The player, the road by which prices are paid and rewards granted, and the daily reset.
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local CurrencyHelper = import("Game.Helpers.CurrencyHelper")
local DataAccess = import("OrvelEngine.DataAccess")
local EveryDayEvent = import("Game.Helpers.EveryDayEvent")
local PlayerGame = import("Game.PlayerGame")
local Utils = import("OrvelEngine.Utils")

local module = {}

function module.OnInit()
    -- The install's time, in Unix seconds, from which the analytics count the player's days.
    local data = DataAccess.Instance
    if not data:GlobalValueIsExists(Constants.AppInstallDateDbKeyName) then
        data:GlobalValueSet(Constants.AppInstallDateDbKeyName, Utils.UtcUnixTimeAsLong())
    end
    local player = PlayerGame()
    player:Initialize()
    Container.Register("Game.IPlayerGame", player)
    Container.Register("Game.Helpers.ICurrencyHelper", CurrencyHelper())
    Container.Register("Game.Helpers.IEveryDayEvent", EveryDayEvent())
end

return module
