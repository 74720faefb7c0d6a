return require("kit.items").chain("sweets", {
    emitter = "cow-face",
    { icon = "glass-of-milk", size = 78 },
    "butter",
    "cookie",
    "doughnut",
    "cupcake",
    "shortcake",
    "birthday-cake",
})
