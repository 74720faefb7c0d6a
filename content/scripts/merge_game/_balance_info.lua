-- Goes with every analytics event: raise it whenever the balance changes.
BalanceVersion = 1

-- Past the last level the main screen says that more are coming.
MergeGameLevelsCount = #dofile("levels.lua")
