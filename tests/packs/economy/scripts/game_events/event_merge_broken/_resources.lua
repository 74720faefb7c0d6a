-- A board without items or blockers.
Chains = {}
Blockers = ""
