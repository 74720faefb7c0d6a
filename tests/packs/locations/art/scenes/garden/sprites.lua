return {
    tree = { icon = "deciduous-tree", size = 300, position = { 100, 600 } },
    apple = { icon = "red-apple", size = 100 },
    bell = { icon = "bell", size = 100 },
}
