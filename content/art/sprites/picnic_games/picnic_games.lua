return require("kit.items").chain("seaside_fun", {
    "sunglasses", "goggles", "kite", "beach-with-umbrella", "sailboat", "motor-boat",
})
