return {
    bubble_timeout_item = "coin1",
    { name = "a", levels = 4, locale = "test_a", sell = { 1, 3, 8, 20 } },
    { name = "b", levels = 3, locale = "test_b" },
    { name = "coin", levels = 2, locale = "coins", currency = "Gold", values = { 2, 5 } },
    { name = "box", levels = 2, locale = "test_box", contents = { { "a1", "b1" }, { "a2", "a2", "b2" } } },
}
