-- What the three merge-event boards' pictures share: where each chain's sprites are, and what covers the blocked
-- cells, read from the event's own data. An event's _resources.lua calls it over its globals and its _data.lua.
return function(env, data)
    env.Chains = {}
    for _, chain in ipairs(data.chains) do
        env.Chains[chain.name] = { GraphResGroup = chain.locale, ResId = chain.locale, MaxLevel = chain.levels }
    end
    env.Blockers = table.concat(data.blockers, ",")
end
