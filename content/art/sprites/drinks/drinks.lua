return require("kit.items").chain("drinks", {
    emitter = "teapot",
    { icon = "droplet", size = 72 },
    "teacup-without-handle",
    "hot-beverage",
    "cup-with-straw",
    "bubble-tea",
    "tropical-drink",
})
