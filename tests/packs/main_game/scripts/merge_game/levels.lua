local DataAccess = import("OrvelEngine.DataAccess")

return {
    {
        -- Both blockers, and an item in a web in the last cell.
        Map = "#,,,,,,#" .. (","):rep(56) .. "a1",
        Tasks = "a4 b2",
        Emitters = { { "a1 a1 b1", 2, 3, 60 } },
        Reward = { gold = 40, mg_items = { "box1" } },
    },
    {
        ItemsAtStart = "b1 b1",
        Tasks = "a3",
        Emitters = { { "a1", 2, 5, 60 }, { "b1", 2, 5, 60 } },
        Reward = { diamonds = 7 },
    },
    -- As if an update had brought it.
    DataAccess.Instance:GlobalValueIsExists("test_third_level") and {
        Tasks = "a1 b1",
        Emitters = { { "a1 b1", 2, 5, 60 } },
        Reward = { gold = 1 },
    } or nil,
}
