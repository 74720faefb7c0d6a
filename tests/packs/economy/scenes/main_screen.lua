return require("kit.scenes").root { name = "main_screen", class = "PlainScene" }
