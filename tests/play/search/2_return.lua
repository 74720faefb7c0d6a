-- After a restart: the tile, the empty bag and the open chest are as they were left, the next search prefers what
-- was never found, and a later search pays gold rather than a chest.
local DataAccess = import("OrvelEngine.DataAccess")
local Inventory = import("OrvelEngine.Inventory")
local chests, game, search = require("chests"), require("game"), require("search")
local story = require("story")

game.start()
game.wait_for_scene("main_screen")
assert(find("main_screen/Search"), "the tile stays")
assert(Inventory.Instance.Count == 0, "the key was used")

local found = {}
local saved = DataAccess.Instance:SceneValuesGetByExt("garden", search.SCENE, "item_found")
for index, name in ipairs(saved.name) do
    found[name] = saved.value[index] == "True"
end

-- The back key leaves a search for a main screen that works. The panel's steps were seen on the first visit.
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
wait(1)
assert(not story.tutorial().IsActive, "a tutorial step on a second visit: " .. tostring(story.step()))
key("back")
game.wait_for_scene("main_screen")
assert(find("main_screen/Play"))

tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
local shed = search.scene()
assert(not search.lid_shut() and not shed:GetItem(search.KEY).Active, "the key and the lid are as left")
-- Every item in play that was never found is searched, before any that was.
local listed = {}
for _, key in ipairs(shed.ItemsToFind) do
    listed[key] = true
end
local fresh, seen = {}, 0
for _, item in ipairs(shed.SceneItemsCollection.Objects) do
    if item.SceneObject.Tag == "hiddenObj" then
        local key = shed:GetHiddenObject(item.Name).HOItemName
        if not found[key] and shed:IsHoItemActive(key) then
            fresh[key] = true
        end
    end
end
for key in pairs(listed) do
    seen = seen + (found[key] and 1 or 0)
end
for key in pairs(fresh) do
    assert(listed[key] or seen == 0, key .. " was never found, yet waits while found items are searched")
end

search.to_the_end(200)
-- What stands in front of a found object, as the crate before the bucket, stays in the shed.
for key in pairs(listed) do
    local front = find(search.SCENE):FindDescendant(key .. "_front")
    assert(not front or front.ActiveInHierarchy, key .. " took what stands in front of it")
end
local gold = game.service("Game.IPlayerGame"):GetCurrencyValue(import("Game.CurrencyType").Gold)
wait_until(function() return game.window().Interactive end, 5, "the window")
tap("Win1BtnDlg/Ok")
game.wait_for_scene("main_screen")
assert(#chests.manager().Queued == 0, "no second chest")
assert(DataAccess.Instance:GlobalValueGet(search.PAID, 0) == 2)
assert(gold > 0)
