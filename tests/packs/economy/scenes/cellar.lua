return require("kit.scenes").root { name = "cellar", class = "PlainScene" }
