return require("kit.items").chain("bread", {
    emitter = "tractor",
    "sheaf-of-rice",
    { icon = "flatbread", size = 78 },
    "bread",
    "baguette-bread",
    "pretzel",
    "croissant",
    { icon = "pie", size = 98, saturation = 1.35, brightness = 0.92 },
})
