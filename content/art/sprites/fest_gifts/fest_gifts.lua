return require("kit.items").chain("fest_gifts", {
    { icon = "wrapped-gift", size = 72, hue = 300 },
    { icon = "wrapped-gift", size = 84, hue = 40 },
    { icon = "wrapped-gift" },
})
