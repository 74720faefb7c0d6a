return require("kit.items").chain("winter_parcels", {
    { icon = "package", size = 72, hue = 180 },
    { icon = "package", size = 84, hue = 200 },
    { icon = "package", hue = 220 },
})
