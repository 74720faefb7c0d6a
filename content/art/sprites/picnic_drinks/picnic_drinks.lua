return require("kit.items").chain("seaside_drinks", {
    "pineapple", "coconut", "cup-with-straw", "bubble-tea", "tropical-drink",
})
