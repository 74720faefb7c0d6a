-- Merge event 1. Six stages, paid in order on the event's main screen; each one's size is its own
-- points, not a running total, and its reward is a loot table of lootboxes/lb_empty.lua.
local STAGES = {
    { points = 40, reward = "bronze" },
    { points = 60, reward = "bronze" },
    { points = 90, reward = "silver" },
    { points = 120, reward = "silver" },
    { points = 160, reward = "gold" },
    { points = 210, reward = "crystal" },
}

for _, stage in ipairs(STAGES) do
    this.Points:Add(stage.points, stage.reward)
end
