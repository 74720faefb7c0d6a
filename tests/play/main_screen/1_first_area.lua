-- Every button of the main screen leads somewhere, and the bar catches up with the levels played.
local game = require("game")
local home = require("home")
local wallet = require("wallet")
local Desktop = import("Platform.Desktop")
local MusicPlayer = import("OrvelEngine.Audio.MusicPlayer")

local function tap_and_wait(path)
    tap(path)
    wait(0.5)
end

game.start()
-- The shed has tests of its own; its lesson would hold the timed events' windows back.
home.skip_shed_lesson()
wait(0.5)
home.expect("garden", "The Garden, 0 / 10, Level 1")
assert(MusicPlayer.Instance:IsPlaying() and MusicPlayer.Instance:IsLooped())
assert(not try_find("RateUs") and not try_find("Leaderboard") and try_find("FortuneWheel"))
assert(log_count("SetupNotificationSettings") == 0)

key("back")
find("ExitHint")
tap_and_wait("Areas")
assert(not try_find("ExitHint"))
tap_and_wait("WinAreas/CloseButton")

tap("main_screen/Collections")
game.wait_for_scene("collections")
key("back")
game.wait_for_scene("main_screen")

tap_and_wait("Hud/Options")
tap_and_wait("WinOptions/Music")
assert(not try_find("WinOptions/Policy"), "no link may show without an address")
tap_and_wait("WinOptions/CopyId")
assert(Desktop.Clipboard == wallet.player().Id)
tap_and_wait("WinOptions/CloseButton")

home.play_up_to(10)
home.come_back()
home.expect("garden", "The Garden, 0 / 10, Level 10")
wait(1)
home.expect("garden", "The Garden, 9 / 10, Level 10")
-- Level 4 has offered the golden pass, whose intro comes up on arrival.
home.start_pass()

-- A desktop has no store, so it does not ask for a review. Where the button shows, it pays once.
assert(not try_find("RateUs"))
find("main_screen"):FindDescendant("RateUs"):SetActive(true)
local diamonds = wallet.get("Diamonds")
tap_and_wait("RateUs")
tap_and_wait("WinRateUs/Ok")
wallet.expect("Diamonds", diamonds + 20)
assert(not try_find("WinRateUs") and not try_find("RateUs"))

-- The game is closed on the board, with the area's completion not yet seen.
home.play_up_to(11)
