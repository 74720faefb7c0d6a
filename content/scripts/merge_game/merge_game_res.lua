-- The pictures of the main game: where each chain's sprites are, and what covers the blocked cells.
local levels = dofile("levels.lua")

Chains = {}
for _, chain in ipairs(dofile("chains.lua")) do
    Chains[chain.name] = { GraphResGroup = chain.locale, ResId = chain.locale, MaxLevel = chain.levels }
end

Blockers = dofile("start_board.lua").blockers

-- The chains that the emitters of a level drop, so that their icons load with the scene.
function extern_GetEmitterResources(level)
    local names, listed = {}, {}
    for _, emitter in ipairs(levels[level] and levels[level].Emitters or {}) do
        for name in emitter[1]:gmatch("%a+") do
            if not listed[name] then
                listed[name] = true
                names[#names + 1] = name
            end
        end
    end
    return table.concat(names, " ")
end
