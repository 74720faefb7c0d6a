return require("kit.items").chain("forest_leaves", {
    "seedling", "herb", "four-leaf-clover", "maple-leaf", "fallen-leaf", "deciduous-tree", "evergreen-tree",
})
