return require("kit.items").chain("winter_treats", {
    "cookie", "doughnut", "croissant", "pie", "shortcake", "birthday-cake",
})
