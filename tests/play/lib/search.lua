-- The garden shed's search, as the player sees it: what to tap, and how the key is carried to the chest.
local game = require("game")
local home = require("home")
local CameraManager = import("OrvelEngine.CameraTools.CameraManager")
local Inventory = import("OrvelEngine.Inventory")
local Screen = import("Platform.Screen")

local search = { SCENE = "garden_shed", PANEL = "ui_game_panel", KEY = "shed_key", PAID = "garden_shed_searches_paid" }

function search.scene()
    return game.service("OrvelEngine.IScenesManager"):GetSceneObject(search.SCENE)
end

--- Where a scene item's middle is on the screen.
function search.point(item)
    return CameraManager.WorldToScreenPoint(item.CenterPosition)
end

--- Brings the whole shed back into view, with two fingers that close in above the panel (screen y runs up).
function search.zoom_out()
    local x, top, bottom = Screen.Width / 2, Screen.Height * 0.92, Screen.Height * 0.25
    press({ x, top }, 0)
    press({ x, bottom }, 1)
    for step = 1, 10 do
        wait_frames(1)
        move({ x, top + step * (bottom - top) * 0.045 }, 0)
        move({ x, bottom - step * (bottom - top) * 0.045 }, 1)
    end
    release(0)
    release(1)
    wait(0.1)
end

local function on_screen(point)
    return point.x > 0 and point.y > 0 and point.x < Screen.Width and point.y < Screen.Height
end

--- Where a player taps an object: on a part of it that shows, in view and clear of the panel. Its middle, unless what
--- lies over it covers that, as the front of the box covers the bucket that stands in it; then the point of a grid
--- over the object nearest its middle that the shed's own hit test gives to it, with a margin all round. A fingertip
--- covers less of the shed on a screen of more pixels or in a view zoomed in, where a tap on a covered middle goes to
--- what covers it. Nil when no part of it shows.
function search.tap_point(object)
    local root = find(search.SCENE)
    local touched, polygons = root:GetComponent("PolygonsController"), root:GetComponent("PolygonsCache")
    local panel = find(search.PANEL .. "/back"):GetComponent("RectTransform").ScreenBounds
    local STEPS, MARGIN = 8, 3
    local function hits(x, y)
        local polygon = polygons:TryGetValue(touched:CalcTouchedItem({ x, y }))
        return polygon and polygon.Name == object.Name
    end
    local centre, size = object.CenterPosition, object.Size
    local candidates = {}
    for i = 0, STEPS do
        for j = 0, STEPS do
            local dx, dy = i / STEPS - 0.5, j / STEPS - 0.5
            candidates[#candidates + 1] = { dx * size.x, dy * size.y, dx * dx + dy * dy }
        end
    end
    table.sort(candidates, function(a, b) return a[3] < b[3] end)
    for _, offset in ipairs(candidates) do
        local point = CameraManager.WorldToScreenPoint({ centre.x + offset[1], centre.y + offset[2] })
        -- Where the tap lands, as the input works it out from the screen.
        local world = CameraManager.ScreenToWorldPoint(point)
        local under_panel = point.y < panel.y + panel.height and point.x > panel.x and point.x < panel.x + panel.width
        local x, y = world.x, world.y
        if on_screen(point) and not under_panel and hits(x, y) and hits(x - MARGIN, y) and hits(x + MARGIN, y)
            and hits(x, y - MARGIN) and hits(x, y + MARGIN) then
            return point
        end
    end
end

function search.item(name)
    return search.scene():GetItem(name)
end

--- The texts of the task slots on show, in slot order; "-" for a hidden one.
function search.tasks()
    local texts = {}
    local slots = find(search.PANEL .. "/tasks")
    for index = 0, 3 do
        local node = slots:FindDescendant("task_" .. index)
        texts[#texts + 1] = node.ActiveSelf and node:GetComponent("Text").text or "-"
    end
    return table.concat(texts, ", ")
end

function search.has_key()
    return Inventory.Instance:HasItem(search.KEY)
end

function search.lid_shut()
    return search.item("lid").Active
end

--- Drags the key from the first slot of the bag onto the chest's lock, with a real finger.
function search.use_key()
    local from, to = screen_point(search.PANEL .. "/slot_0"), search.point(search.item("lock"))
    press(from)
    for step = 1, 12 do
        move({ from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12 })
        wait_frames(2)
    end
    release()
    wait(0.3)
end

--- An object of the search that can be tapped now, or nil.
function search.next_object()
    local scene = search.scene()
    for _, id in ipairs(scene.CurSearchListKeys) do
        local item = scene:GetItem(id)
        if item.Active and not item.Disabled and (item.Name ~= "shears" or not search.lid_shut()) then
            return item
        end
    end
end

--- What a player on this screen could be asked for or must reach, yet cannot: a hidden object still in play, the key
--- or the chest's lock that lies partly outside the screen or under the panel, as "name: where". An object out of view
--- is fine as long as the search has left it out. Also gives how many hidden objects the shed has.
function search.misplaced()
    local scene = search.scene()
    local panel = find(search.PANEL .. "/back"):GetComponent("RectTransform").ScreenBounds
    local problems, hidden = {}, 0
    for _, item in ipairs(scene.SceneItemsCollection.Objects) do
        local object = item.SceneObject.Tag == "hiddenObj"
        hidden = hidden + (object and 1 or 0)
        if (object and item.Active) or item.Name == search.KEY or item.Name == "lock" then
            local centre, size = item.CenterPosition, item.Size
            local low = CameraManager.WorldToScreenPoint({ centre.x - size.x / 2, centre.y - size.y / 2 })
            local high = CameraManager.WorldToScreenPoint({ centre.x + size.x / 2, centre.y + size.y / 2 })
            local where = ("(%.0f, %.0f)-(%.0f, %.0f)"):format(low.x, low.y, high.x, high.y)
            if low.x < 0 or low.y < 0 or high.x > Screen.Width or high.y > Screen.Height then
                problems[#problems + 1] = item.Name .. ": outside the view at " .. where
            elseif low.y < panel.y + panel.height and high.x > panel.x and low.x < panel.x + panel.width then
                problems[#problems + 1] = item.Name .. ": under the panel at " .. where
            end
        end
    end
    return problems, hidden
end

--- Enters the shed from its tile, past the panel's first-visit steps.
function search.enter_from_tile()
    tap("main_screen/Search")
    game.wait_for_scene(search.SCENE)
    wait(1)
    while try_find("tutorial_popup") do
        tap("tutorial_popup")
        wait(0.5)
    end
end

--- Enters the shed from its tile, past the panel's first-visit steps, and checks what this screen shows of it.
function search.check_view(shot)
    search.enter_from_tile()
    assert(#search.scene().CurSearchListKeys > 0, "something is searched")
    local problems, hidden = search.misplaced()
    assert(hidden >= 26, ("only %d hidden objects in the shed"):format(hidden))
    assert(#problems == 0, ("at %d x %d:\n"):format(Screen.Width, Screen.Height) .. table.concat(problems, "\n"))
    if shot then
        screenshot(shot)
    end
end

--- How many moves in a row found nothing to do.
local idle_moves = 0
--- A search that is over leads home through its window. One whose window was closed while a chest's opening lay over
--- the shed is left by the back button, once its last marks have had the time to bring that window.
local IDLE_MOVES_BEFORE_LEAVING = 25

--- The move that finds the next thing: the key first, then the lid, then the objects.
function search.move()
    -- A lesson of the first visit that was left half-way comes back, and holds the shed until its popup is tapped.
    if try_find("tutorial_popup") then
        return "lesson", function()
            tap("tutorial_popup")
            wait(0.5)
        end
    end
    local key = search.item(search.KEY)
    if key.Active then
        return "take_key", function()
            tap(search.point(key))
            wait(0.3)
        end
    elseif search.has_key() and search.lid_shut() then
        -- The chest may lie out of a zoomed view; a player brings it back before carrying the key there.
        if not on_screen(search.point(search.item("lock"))) and search.scene().Scale > 1.01 then
            return "zoom_out", search.zoom_out
        end
        return "use_key", search.use_key
    end
    local object = search.next_object()
    if not object then
        idle_moves = idle_moves + 1
        if idle_moves > IDLE_MOVES_BEFORE_LEAVING and search.scene():IsSearchCompleted() then
            idle_moves = 0
            return "leave", function()
                tap(search.SCENE .. "/back_button")
                wait(0.5)
            end
        end
        return "watch", function() wait(0.2) end
    end
    idle_moves = 0
    local point = search.tap_point(object)
    if not point and search.scene().Scale > 1.01 then
        return "zoom_out", search.zoom_out
    end
    point = point or search.point(object)
    return "find", function()
        tap(point)
        wait(0.3)
    end
end

--- Makes the next moves until the search's completion shows, in at most `most` of them.
function search.to_the_end(most)
    local moves = 0
    while not try_find("Win1BtnDlg") do
        local _, make = search.move()
        make()
        moves = moves + 1
        assert(moves < most, "the search never ends: " .. search.tasks())
    end
end

--- Goes into the shed from the main screen. Once the shed's lesson is over, the golden pass's intro comes up there, and
--- the player starts the pass first.
function search.enter()
    for _ = 1, 30 do
        if game.window() then
            home.start_pass()
            break
        end
        wait(0.1)
    end
    tap("main_screen/Search")
    game.wait_for_scene(search.SCENE)
    wait(1)
end

--- Makes the next moves until `done()` holds, in at most `most` of them.
function search.moves_until(done, most)
    for _ = 1, most do
        if done() then
            return
        end
        local _, make_move = search.move()
        make_move()
    end
end

return search
