return require("kit.scenes").root { name = "event_merge1_ms", class = "PlainScene" }
