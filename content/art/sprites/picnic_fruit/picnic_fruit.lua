return require("kit.items").chain("seaside_shells", {
    "spiral-shell", "coral", "tropical-fish", "blowfish", "octopus", "dolphin",
})
