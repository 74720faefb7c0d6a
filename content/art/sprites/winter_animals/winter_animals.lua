return require("kit.items").chain("winter_animals", {
    "penguin", "fox", "deer", "wolf", "polar-bear", "owl",
})
