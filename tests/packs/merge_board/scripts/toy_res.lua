local function chain(id, levels)
    return { GraphResGroup = "toys", ResId = id, MaxLevel = levels }
end

Chains = { ab = chain("ab", 3), cd = chain("cd", 2), bx = chain("bx", 1), gc = chain("gc", 1) }
-- Cells 2 and 8, above and to the right of cell 7.
Blockers = ",,cd1.1.1,,,,,,cd2.3.2b"
