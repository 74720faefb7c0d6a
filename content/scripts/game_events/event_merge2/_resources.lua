-- The pictures of merge event 2's board: where each chain's sprites are, and what covers the blocked cells.
local data = dofile("_data.lua")

Chains = {}
for _, chain in ipairs(data.chains) do
    Chains[chain.name] = { GraphResGroup = chain.locale, ResId = chain.locale, MaxLevel = chain.levels }
end

Blockers = table.concat(data.blockers, ",")
