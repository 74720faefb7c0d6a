return require("kit.items").chain("winter_warmth", {
    "gloves", "scarf", "candle", "hot-beverage", "teapot",
})
