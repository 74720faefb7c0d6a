return require("kit.items").chain("seaside_ices", {
    "ice", "shaved-ice", "ice-cream", "soft-ice-cream", "custard", "birthday-cake",
})
