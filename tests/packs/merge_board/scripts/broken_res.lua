Chains = { ab = { GraphResGroup = "toys", ResId = "ab" } }
Blockers = "ab1.1.1"
