return require("kit.scenes").root { name = "event_merge2_ms", class = "PlainScene" }
