return require("kit.scenes").root { name = "bad_script" }
