return require("kit.items").chain("picnic_gifts", {
    { icon = "wrapped-gift", size = 72 },
    { icon = "wrapped-gift", size = 84, hue = 200 },
    { icon = "wrapped-gift", hue = 120 },
})
