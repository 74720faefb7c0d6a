SKU = "golden_pass"
items = { { Cost = 2.5, RewardFree = { gold = 10 } } }
