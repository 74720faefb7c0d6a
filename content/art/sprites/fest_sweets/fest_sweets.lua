return require("kit.items").chain("fest_sweets", { "lollipop", "candy", "chocolate-bar", "cupcake", "shortcake" })
