-- services
-- published
-- A signing key in the settings that cannot be read leaves the content server's addresses unsigned: the game still
-- starts, looks for its update and plays.
local Settings = import("Platform.Settings")
local game = require("game")

Settings.SetString("ContentKeyPairId", "VEVTVEtFWVBBSVIwMQ==")
Settings.SetString("ContentEncipheredKey", "not the key")
expect_error("The content server's signing key cannot be read, and its addresses go unsigned")
game.start()
game.wait_for_scene("main_screen")
