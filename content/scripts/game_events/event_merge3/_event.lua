-- Merge event 3. Eight fragments of one picture, chosen in any order on the event's main screen once
-- their points are reached; each fragment's reward is a loot table of lootboxes/lb_empty.lua.
local FRAGMENTS = {
    { points = 40, reward = "bronze" },
    { points = 60, reward = "bronze" },
    { points = 80, reward = "bronze" },
    { points = 100, reward = "silver" },
    { points = 120, reward = "silver" },
    { points = 140, reward = "gold" },
    { points = 160, reward = "gold" },
    { points = 200, reward = "crystal" },
}

for _, fragment in ipairs(FRAGMENTS) do
    this.Points:Add(fragment.points, fragment.reward)
end
