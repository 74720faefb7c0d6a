return require("kit.items").chain("poultry", {
    emitter = "chicken",
    { icon = "egg", size = 78 },
    "nest-with-eggs",
    "hatching-chick",
    "rooster",
    "turkey",
    "peacock",
})
