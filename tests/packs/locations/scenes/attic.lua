return require("kit.scenes").root { name = "attic" }
