BalanceVersion = 4
MergeGameLevelsCount = 12
