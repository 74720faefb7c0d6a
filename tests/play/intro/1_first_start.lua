-- A new player sees the intro: its frames follow the sound track, its subtitles show and clear at their cues, and the
-- skip button leaves it at once for the main screen.
local game = require("game")
local Time = import("Platform.Time")

local FRAME = 1 / 24
-- A folder given as the first argument gets screenshots of three moments and of the closing iris.
local folder = args[1]

game.start({ intro = true })
game.wait_for_scene("intro")
local player = find("intro/IntroVideo"):GetComponent("SceneItemVideo").VideoComponent
local subtitle = find("intro/Subtitle"):GetComponent("Text")
assert(player.IsPlaying, "the intro plays")

--- Runs until the video has played `seconds`, and gives the line on show.
local function line_at(seconds)
    wait_until(function() return player.Current >= seconds end, 15, ("the intro at %.1f s"):format(seconds))
    return subtitle.text
end

local cues = {
    { 0.8, "" },
    { 1.2, "The village had grown quiet and grey." },
    { 4.4, "" },
    { 5, "Then Poppy came home with a basket of seeds." },
    { 8, "" },
    { 8.4, "One little seedling, and the dawn came back." },
    { 10.4, "One little seedling, and the dawn came back." },
    -- Unchecked: only the iris's moment.
    { 11.5 },
    { 11.8, "" },
}
local shots = { [0.8] = "intro_dusk", [5] = "intro_poppy", [10.4] = "intro_dawn", [11.5] = "intro_iris" }
local started_at, clock_at
for _, cue in ipairs(cues) do
    local seconds, expected = cue[1], cue[2]
    local text = line_at(seconds)
    assert(expected == nil or text == expected, ("at %.1f s: '%s', not '%s'"):format(seconds, text, expected))
    if folder and shots[seconds] then
        screenshot(folder .. "/" .. shots[seconds] .. ".png", 0.5)
    end
    if not started_at then
        started_at, clock_at = Time.UnscaledNow, player.Current
    end
end
-- The picture has kept to the track's clock, which runs in real time.
local drift = (player.Current - clock_at) - (Time.UnscaledNow - started_at)
assert(math.abs(drift) <= FRAME + 1 / 60, "drifted " .. drift)
game.wait_for_scene("main_screen")

-- Once more from the options, and the skip button leaves at once.
tap("main_screen/Options")
wait_until(function() return game.window() and game.window().Interactive end, 5, "the options")
tap("WinOptions/WatchIntro")
game.wait_for_scene("intro")
wait(1)
tap("intro/Skip")
wait_until(function() return game.scene() == "main_screen" end, 3, "leaving at once")
