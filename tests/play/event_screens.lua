-- The merge events' screens as a player meets them. At level 3 merge event 1's tile and its join window come up on
-- the main screen by themselves; on the event's screen two reached stages are paid at once with their chests; after
-- the pause, merge event 2's screen shows its progress window once and offers pieces of its picture, and a chosen
-- piece gets the star.
-- `playtest tests/play/event_screens.lua FOLDER` also keeps screenshots there.
local EventState = import("OrvelEngine.GameEvents.EventState")
local LootBoxConstants = import("Game.Types.LootBoxes.LootBoxConstants")
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")

local shots = args[1]
local function shot(name)
    if shots then
        screenshot(("%s/%s.png"):format(shots, name))
    end
end

local function bounds(path)
    return find(path):GetComponent("RectTransform").ScreenBounds
end

game.start()
game.wait_for_scene("main_screen")
local player = game.service("Game.IPlayerGame")
player.Level = 3

-- The schedule offers the event; its tile hears of it and the main screen shows the join window by itself.
local first = merge_events.poll()
assert(first and first.Name == "event_merge1", "event 1 comes first")
assert(find("main_screen/EventMerge1").ActiveInHierarchy, "the event's tile")
assert(not try_find("main_screen/EventMerge2"), "only the running event has a tile")
find("WinEventMerge/Ok")
wait(1)
shot("join_window")
tap("WinEventMerge/Ok")
game.wait_for_scene("event_merge1_ms")
assert(first.State == EventState.Started)
wait(1)
shot("event_merge1_ms")

-- Each stage's marker shows the chest that the stage pays.
local boxes = game.service("Game.Types.LootBoxes.ILootBoxManager")
for stage = 0, first.Points.Count - 1 do
    local paid = LootBoxConstants.GetInfo(boxes:CreateLootBox(first.Points[stage], "test").Type)
    local shown = find(("event_merge1_ms/Stage%d/Reward"):format(stage + 1)):GetComponent("Image").sprite.Name
    assert(shown == paid, ("stage %d shows %s and pays %s"):format(stage + 1, shown, paid))
end

-- XP for two stages is paid on the next visit to the screen, both chests opening in one run.
first.XpPoints = first.Points:StageSize(0) + first.Points:StageSize(1)
tap("Play")
game.wait_for_scene("event_merge1")
wait(1)
tap("event_merge1/Back")
chests.wait_for("the stages' chests", 20)
chests.claim_all()
game.wait_for_scene("event_merge1_ms")
assert(first.StagesCompleted == 2, "both stages paid")
local stage3 = find("event_merge1_ms/Stage3/Selection")
assert(stage3.ActiveInHierarchy, "the third stage is the current one")
wait(1)
shot("event_merge1_ms_paid")

-- At the time-out the player is back on the main screen; after the pause comes event 2.
merge_events.time_out(first)
game.wait_for_scene("main_screen")
-- Its screen goes with its backdrop, to be built again if the player comes back.
local scenes = game.service("OrvelEngine.IScenesManager")
wait_until(function() return not scenes:TryGetSceneObject("event_merge1_ms") end, 5, "the event's screen to go")
assert(log_count("Sprite 'event_merge1_backs:main_screen' was unloaded") > 0, "the backdrop outlived its screen")
skip_time(merge_events.CADENCE)
wait(1)
local second = merge_events.poll()
assert(second and second.Name == "event_merge2", "event 2 comes next")
find("WinEventMerge/Ok")
wait(1)
shot("join_window_decor")
tap("WinEventMerge/Ok")
game.wait_for_scene("event_merge2_ms")

-- The first visit shows the progress window once.
find("WinDecorProgress/Ok")
wait(1)
shot("decor_progress")
-- A stage's chest and the bar under it stand together in the middle of their strip, as much room above as below.
local strip = bounds("WinDecorProgress/Strip")
local chest, bar = bounds("WinDecorProgress/Stage/Reward"), bounds("WinDecorProgress/Back")
local low, high = math.min(chest.y, bar.y), math.max(chest.y + chest.height, bar.y + bar.height)
assert(low > strip.y and high < strip.y + strip.height, "the stages leave their strip")
assert(math.abs((low + high) / 2 - (strip.y + strip.height / 2)) < strip.height / 20,
    "the stages stand off the middle of their strip")
tap("WinDecorProgress/Ok")
wait_until(function() return not try_find("WinDecorProgress") end, 10, "the progress window to close")

--- Leaves the event's screen for the main one and comes back through the event's tile.
local function come_back(info)
    tap("event_merge2_ms/Back")
    game.wait_for_scene("main_screen")
    wait(1)
    tap("main_screen/EventMerge2")
    game.wait_for_scene("event_merge2_ms")
    assert(info.State == EventState.Started)
end

-- A reached stage offers pieces; the chosen one is paid with its chest and gets the star.
second.XpPoints = second.Points:StageSize(0)
come_back(second)
find("event_merge2_ms/ChooseHint")
wait(1)
shot("event_merge2_ms_choice")
-- Each piece lies inside the picture and apart from the others, so that a tap picks the one piece that it shows, and
-- its place shows its faint shape before it is won.
local function overlap(a, b)
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height
end
local picture, pieces = bounds("event_merge2_ms/Picture"), {}
while try_find("event_merge2_ms/Piece" .. #pieces + 1) do
    local piece = bounds("event_merge2_ms/Piece" .. #pieces + 1)
    assert(piece.x >= picture.x and piece.y >= picture.y and piece.x + piece.width <= picture.x + picture.width
        and piece.y + piece.height <= picture.y + picture.height, "piece " .. #pieces + 1 .. " leaves the picture")
    for other, placed in ipairs(pieces) do
        assert(not overlap(piece, placed), ("pieces %d and %d overlap"):format(other, #pieces + 1))
    end
    local place = find("event_merge2_ms/Piece" .. #pieces + 1)
    local hint = place:FindDescendant("Hint")
    local function sprite(node) return node:GetComponent("OrvelImage").Sprite end
    assert(hint.ActiveInHierarchy and sprite(hint) == sprite(place:FindDescendant("Part")),
        "piece " .. #pieces + 1 .. " shows no shape in its place")
    pieces[#pieces + 1] = piece
end
assert(#pieces == 7, "the picture has seven pieces")
assert(find("event_merge2_ms/Piece1/StarMark").ActiveInHierarchy, "the first piece is offered")
tap("event_merge2_ms/Piece1")
chests.wait_for("the stage's chest", 20)
chests.claim_all()
game.wait_for_scene("event_merge2_ms")
assert(second.StagesCompleted == 1 and second.CompletedStages[1] == 0, "the first piece is paid")
wait(1)
shot("event_merge2_ms")

-- The progress window does not open again by itself.
come_back(second)
wait(1)
assert(not try_find("WinDecorProgress"), "the progress window opens by itself once")
