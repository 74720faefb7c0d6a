return require("kit.items").chain("forest_parcels", {
    { icon = "package", size = 72 }, { icon = "package", size = 84, hue = 20 }, { icon = "package", hue = 90 },
})
