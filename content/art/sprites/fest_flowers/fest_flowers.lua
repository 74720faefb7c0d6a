return require("kit.items").chain("fest_flowers", {
    "blossom", "tulip", "rose", "hibiscus", "sunflower", "bouquet",
})
