return require("kit.items").chain("fruit", {
    emitter = "deciduous-tree",
    { icon = "blueberries", size = 78 },
    "cherries",
    "strawberry",
    "pear",
    "red-apple",
    "pineapple",
    "watermelon",
})
