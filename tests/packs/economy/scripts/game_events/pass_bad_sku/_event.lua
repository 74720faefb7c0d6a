SKU = 7
items = { { Cost = 5, RewardFree = { gold = 10 } } }
