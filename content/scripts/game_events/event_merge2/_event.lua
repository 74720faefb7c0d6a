-- Merge event 2. Seven fragments of one picture, chosen in any order on the event's main screen once
-- their points are reached; each fragment's reward is a loot table of lootboxes/lb_empty.lua.
local FRAGMENTS = {
    { points = 50, reward = "bronze" },
    { points = 70, reward = "bronze" },
    { points = 90, reward = "silver" },
    { points = 110, reward = "silver" },
    { points = 130, reward = "silver" },
    { points = 150, reward = "gold" },
    { points = 180, reward = "crystal" },
}

for _, fragment in ipairs(FRAGMENTS) do
    this.Points:Add(fragment.points, fragment.reward)
end
