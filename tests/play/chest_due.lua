-- A chest that is still due opens when the player comes to the main screen, before that shows any progress.
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local chests = require("chests")
local game = require("game")

game.start()
local scenes = game.service("OrvelEngine.IScenesManager")
local progress = game.service("Game.MergeGames.MergeGame.IConversationController")
scenes:SwitchScene("collections")
game.wait_for_scene("collections")

game.service("Game.IPlayerGame").Level = 2
chests.manager():AddLootBox(LootBoxType.Cards2, "test")
tap("Hud/Back")
game.wait_for_scene(chests.SCENE)
wait(5)
assert(progress.PrevLevel < progress.CurLevel)

chests.claim_all()
assert(#chests.manager().Queued == 0)
wait_until(function() return progress.PrevLevel == progress.CurLevel end, 10, "the progress")
-- Opened on arrival, the chest leaves no tile that would open it.
wait(0.5)
assert(not try_find("main_screen/EventsUIPanel/Chest"), "the chest's tile outlives the chest")

-- A chest that a window queues shows its tile once the window closes.
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
game.show_window("WinOptions", function() windows:OpenWindow("WinOptions") end)
chests.manager():AddLootBox(LootBoxType.Cards2, "test")
windows.TopWindow:Close()
wait_until(function() return windows.TopWindow == nil end, 10, "the options closed")
wait(0.5)
assert(try_find("main_screen/EventsUIPanel/Chest"), "the chest has no tile")
