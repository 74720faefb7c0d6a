return require("kit.items").chain("forest_warmth", { "gloves", "scarf", "candle", "hot-beverage", "teapot" })
