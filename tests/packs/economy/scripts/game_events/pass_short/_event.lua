-- Three items of 5, 10 and 10 keys: gold on the free track, diamonds and a chest on the paid one.
SKU = "golden_pass"

items = {
    { Cost = 5, RewardFree = { gold = 10 }, RewardPaid = { diamonds = 1 } },
    { Cost = 10, RewardFree = { gold = 20 }, RewardPaid = { diamonds = 2 } },
    { Cost = 10, RewardFree = { gold = 30 }, RewardPaid = "bronze" },
}
