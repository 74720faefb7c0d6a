return require("kit.scenes").root { name = "home", class = "PlainScene" }
