return require("kit.scenes").root { name = "lootbox_opening", class = "RecordingOpeningScene" }
