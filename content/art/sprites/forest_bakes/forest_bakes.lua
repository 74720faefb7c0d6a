return require("kit.items").chain("forest_bakes", {
    "cookie", "doughnut", "croissant", "pie", "shortcake", "birthday-cake",
})
