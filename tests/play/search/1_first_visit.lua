-- The garden shed, met before level 5: its story and tile, a find, a group, the key and the chest, a hint, the
-- penalty and the reward. Leaves a finished search and a used key for the next run.
local DataAccess = import("OrvelEngine.DataAccess")
local CameraManager = import("OrvelEngine.CameraTools.CameraManager")
local Inventory = import("OrvelEngine.Inventory")
local Screen = import("Platform.Screen")
local chests, game, home = require("chests"), require("game"), require("home")
local search, story = require("search"), require("story")

game.start()
-- All is seen up to the end of level 4.
DataAccess.Instance:GlobalValueSet("story_progress", 9)
home.play_up_to(5)
home.come_back()
assert(story.phrase():find("shears"), "Rose tells of her lost tools")
story.read()
local target = story.expect_step("search")
assert(target.Name == "Search", "the hand points at the tile")
-- The golden pass and merge event 1, offered from levels 4 and 3, wait until the step is over.
wait(1)
assert(not game.window(), "a window over the step: " .. tostring(game.window() and game.window().Name))
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
local shed = search.scene()

-- The first visit explains the panel, one step at a time, each ended by a tap on its popup: the tasks and the hint
-- button, and the bag once it holds something. Each tip stands clear of the panel. None of them comes back.
local shots = args[1]
local shown = {}
after_each_frame(function()
    local name = story.step()
    if name and name ~= shown[#shown] then
        shown[#shown + 1] = name
    end
end)
local function panel_tip(name, pointed)
    assert(story.expect_step(name).Name == pointed, name .. " points at " .. pointed)
    local popup = find("tutorial_popup"):GetComponent("RectTransform").ScreenBounds
    local panel = find(search.PANEL .. "/back"):GetComponent("RectTransform").ScreenBounds
    assert(popup.y + popup.height <= panel.y or popup.y >= panel.y + panel.height, name .. "'s tip lies on the panel")
    if shots then
        screenshot(shots .. "/" .. name .. ".png")
    end
    tap("tutorial_popup")
end
panel_tip("search_tasks", "pointer")
panel_tip("search_hint", "hint")
wait(1)
assert(not story.tutorial().IsActive, "the bag's tip waits while the bag is empty")

-- Included high: the shears, under the lid, and the apples of the first visit.
assert(search.tasks():find("^Shears, 3 apples"), search.tasks())
-- The shut lid hides all of the shears: no touch on them reaches them, so the key is needed.
local shears = shed:GetItem("shears")
local touched = find(search.SCENE):GetComponent("PolygonsController")
for x = shears.Position.x, shears.Position.x + shears.Size.x, 4 do
    for y = shears.Position.y, shears.Position.y + shears.Size.y, 4 do
        assert(touched:CalcTouchedItem({ x, y }) ~= shears.Id, ("the shears are touched at (%d, %d)"):format(x, y))
    end
end

-- A found object's word fades, and its slot takes the next entry once the mark is over.
local object = search.next_object()
while object.Name:find("^apple") or object.Name == "shears" do
    object = shed:GetItem(shed.CurSearchListKeys[#shed.CurSearchListKeys])
end
local before = search.tasks()
tap(search.point(object))
wait_frames(3)
assert(not object.Active or object.Disabled, object.Name .. " is found")
wait(1)
assert(search.tasks() ~= before, "the slot took the next entry: " .. search.tasks())

-- A group counts down.
tap(search.point(shed:GetItem("apple_1")))
wait(0.2)
assert(search.tasks():find("2 apples"), search.tasks())
tap(search.point(shed:GetItem("apple_2")))
wait(0.2)
assert(search.tasks():find("1 apple"), search.tasks())
tap(search.point(shed:GetItem("apple_3")))
wait(1)
assert(not search.tasks():find("apple"), search.tasks())

-- The key goes to the bag, which then has its tip; carried onto the chest it opens it, and the shears can be found.
tap(search.point(shed:GetItem(search.KEY)))
wait(0.3)
assert(search.has_key() and not shed:GetItem(search.KEY).Active)
panel_tip("search_bag", "pointer")
wait(1)
assert(not story.tutorial().IsActive, "no step after the bag")
search.use_key()
assert(not search.has_key() and not search.lid_shut(), "the key opened the lid")
tap(search.point(shed:GetItem("shears")))
wait(1)
assert(not search.tasks():find("Shears"), search.tasks())

-- Zoomed in, a hint moves the camera to an object out of view and sparkles on it. The fingers open from the middle
-- of the screen to near its edges, on a screen of any size.
local middle, step = { x = Screen.Width / 2, y = Screen.Height / 2 }, Screen.Height / 24
press({ middle.x, middle.y - step / 4 }, 0)
press({ middle.x, middle.y + step / 4 }, 1)
for spread = step, 11 * step, step do
    wait_frames(1)
    move({ middle.x, middle.y - spread }, 0)
    move({ middle.x, middle.y + spread }, 1)
end
release(0)
release(1)
wait(0.2)
assert(shed.Scale > 2, "zoomed in to " .. shed.Scale)
local camera = shed.SceneCamera.Node.Position
local view = CameraManager.GetCameraWorldRect(shed.SceneCamera)
tap(search.PANEL .. "/hint")
wait(1.5)
local hinted = shed.HintsManager.HintedItemsIds
assert(#hinted == 1, "one object sparkles")
-- The object is drawn at random: the camera goes to it only when it was out of view.
local sparkling = shed:GetItem(hinted[1])
local function within(rect)
    local position, size = sparkling.Position, sparkling.Size
    return position.x >= rect.x and position.y >= rect.y and position.x + size.x <= rect.x + rect.width
        and position.y + size.y <= rect.y + rect.height
end
if not within(view) then
    assert(shed.SceneCamera.Node.Position.x ~= camera.x or shed.SceneCamera.Node.Position.y ~= camera.y,
        "the camera moved")
end
assert(within(CameraManager.GetCameraWorldRect(shed.SceneCamera)), "the sparkling object is in view")

-- A hint is free, so the next one waits for the recharge: a second tap sparkles on nothing new.
local first_hinted = hinted[1]
tap(search.PANEL .. "/hint")
wait(1.5)
for _, id in ipairs(shed.HintsManager.HintedItemsIds) do
    assert(id == first_hinted, "a second hint came before the recharge")
end

-- Four quick misses cost five seconds without taps.
local polygons = shed.SceneItemsCollection.PolygonsController
for _ = 1, 4 do
    tap({ Screen.Width / 27, Screen.Height * 7 / 12 })
    wait(0.2)
end
assert(not polygons.EventsEnabled, "the penalty holds taps back")
wait(5.2)
assert(polygons.EventsEnabled, "the penalty is over")

-- The rest, then the reward: a chest the first time.
search.to_the_end(200)
assert(DataAccess.Instance:GlobalValueGet(search.PAID, 0) == 1)
assert(#chests.manager().Queued == 1, "one chest is due")
wait_until(function() return game.window().Interactive end, 5, "the window")
tap("Win1BtnDlg/Ok")
game.wait_for_scene(chests.SCENE)
chests.claim_to_main()
assert(#chests.manager().Queued == 0)
assert(Inventory.Instance.Count == 0)
assert(table.concat(shown, " ") == "search_tasks search_hint search_bag", "steps seen: " .. table.concat(shown, " "))
-- Back on the main screen the timed events announce themselves.
home.start_pass()
