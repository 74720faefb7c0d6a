return require("kit.items").chain("sea_life", {
    emitter = "fishing-pole",
    { icon = "worm", size = 78 },
    "shrimp",
    "fish",
    { icon = "tropical-fish", hue = 195, brightness = 1.1 },
    "crab",
    { icon = "octopus", hue = 280 },
    "turtle",
    "spouting-whale",
})
