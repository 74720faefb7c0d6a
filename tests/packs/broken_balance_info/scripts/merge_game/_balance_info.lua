BalanceVersion = 4
MergeGameLevelsCount = tonumber("twelve") + 1
