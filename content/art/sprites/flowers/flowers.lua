return require("kit.items").chain("flowers", {
    emitter = "basket",
    "seedling",
    "herb",
    "potted-plant",
    "tulip",
    "sunflower",
    "hibiscus",
    "bouquet",
})
