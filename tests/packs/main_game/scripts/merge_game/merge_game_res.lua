Chains = {}
for _, chain in ipairs(dofile("chains.lua")) do
    Chains[chain.name] = { GraphResGroup = "test_items", ResId = chain.name, MaxLevel = chain.levels }
end

if import("OrvelEngine.DataAccess").Instance:GlobalValueGet("test_broken_chains") == "yes" then
    Chains.b.MaxLevel = nil
end

-- The top corners: one opens by a merge, the other at level 2.
Blockers = "b1.1.1a,,,,,,a2.2.2b"

function extern_GetEmitterResources()
    return "a b a"
end
