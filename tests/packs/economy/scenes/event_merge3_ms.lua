return require("kit.scenes").root { name = "event_merge3_ms", class = "PlainScene" }
