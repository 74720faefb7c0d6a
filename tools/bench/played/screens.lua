-- What changing screens and opening and closing windows costs in the real game, with every frame drawn. Each window
-- is opened for the first time in the run, as a player first meets it. `args[1]` is the folder of the playtests; with
-- `frames` as `args[2]` each timed frame over the line is also broken down into the game's step and the drawing.
package.path = args[1] .. "/lib/?.lua"
local autoplay, board, chests, game, wallet =
    require("autoplay"), require("board"), require("chests"), require("game"), require("wallet")
local merge_events = require("merge_events")
local Constants = import("Game.Constants")
local Conversation = import("Game.Conversation")
local CurrencyType = import("Game.CurrencyType")
local LootBox = import("Game.Types.LootBoxes.LootBox")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local Reward = import("Game.Types.Reward")
local WinConversation = import("Game.Windows.WinConversation")

local FRAME_MS = 1000 / 60
local SETTLE_SECONDS = 0.5
-- The scene manager's script hooks its host as it loads; read here for its fade time only, it gets a stand-in.
this = setmetatable({}, { __index = function() return { AddListener = function() end } end })
local _, scene_settings = require("content").load_script("scenes_manager.lua")
this = nil
local FADES_MS = 2000 * scene_settings.extern_GetFadeTime()

local explains = args[2] == "frames"
local frames, costs, frame_start = {}, {}, hardware_seconds()
after_each_frame(function()
    local drawing = hardware_seconds()
    draw()
    local now = hardware_seconds()
    frames[#frames + 1], frame_start = (now - frame_start) * 1000, now
    if explains then
        local cost = draw_statistics()
        cost.step_ms, cost.draw_ms = frames[#frames] - (now - drawing) * 1000, (now - drawing) * 1000
        costs[#frames] = cost
    end
end)

--- Prints what each of the frames over the line cost.
local function explain(name, times, breakdown)
    for index, milliseconds in ipairs(times) do
        local cost = breakdown[index]
        if milliseconds > FRAME_MS and cost then
            io.write(("%s frame %d: %.1f ms, step %.1f, draw %.1f, %d items, %d calls, %.0fk redrawn, %.0fk filled, "
                .. "%d copied\n"):format(name, index, milliseconds, cost.step_ms, cost.draw_ms, cost.items,
                cost.draw_calls, cost.redrawn_pixels / 1000, cost.filled_pixels / 1000, cost.copied_layers))
        end
    end
end

--- The milliseconds of each frame that `action` runs, and what they cost.
local function time_frames(action)
    wait(1)
    frames, costs = {}, {}
    action()
    return frames, costs
end

local function report(name, value)
    io.write(("%s %.1f\n"):format(name, value))
end

local worst = { ms = 0, name = "" }
local timed = { all = 0, within_frame = 0 }

--- Reports the longest frame of opening something and of its going, keeps the worst of all, and counts those that
--- stay within a frame at 60 frames a second.
local function report_longest(name, ...)
    local longest = math.max(...)
    report(name .. ".longest_frame_ms", longest)
    if longest > worst.ms then
        worst.ms, worst.name = longest, name
    end
    timed.all = timed.all + 1
    if longest <= FRAME_MS then
        timed.within_frame = timed.within_frame + 1
    end
end

local function enter_board(name, scene)
    press("Play")
    local total = 0
    local times = time_frames(function()
        release()
        game.wait_for_scene(scene or board.SCENE)
    end)
    for _, milliseconds in ipairs(times) do
        total = total + math.max(milliseconds, FRAME_MS)
    end
    report("screens." .. name .. ".beside_fade_ms", total - FADES_MS)
end

local windows

--- Closes the window as a player would: by the back key, or by `close` for one that the key does not close.
local function close_window(window, close)
    if close then
        close()
    else
        key("back")
    end
    wait(SETTLE_SECONDS)
    local instance = try_find(window)
    if instance then
        instance:GetComponent(window):Close()
        wait(SETTLE_SECONDS)
    end
end

--- Opens a window, and closes it.
local function open(window, action, close)
    local opening, opening_costs = time_frames(function()
        action()
        find(window)
        wait(SETTLE_SECONDS)
    end)
    local closing, closing_costs = time_frames(function()
        close_window(window, close)
    end)
    assert(not try_find(window), window .. " stays open")
    explain(window .. " opening", opening, opening_costs)
    explain(window .. " closing", closing, closing_costs)
    report_longest("windows." .. window, math.max(table.unpack(opening)), math.max(table.unpack(closing)))
end

--- Closes, by the back key, each window that comes up on its own until none has for a while.
local function dismiss_queued_windows()
    local quiet = 0
    while quiet < 2 do
        wait(SETTLE_SECONDS)
        local window = game.window()
        if window then
            quiet = 0
            close_window(window.Name)
        else
            quiet = quiet + 1
        end
    end
end

local function tapping(path)
    return function() tap(path) end
end

local function opening(window, ...)
    local arguments = table.pack(...)
    return function() windows:OpenWindow(window, table.unpack(arguments, 1, arguments.n)) end
end

local function paying(price)
    return function()
        game.service("Game.Helpers.ICurrencyHelper"):Pay(CurrencyType.Gold, price, function() end, true, "bench")
    end
end

--- As the game plays one: readied on the board while the last order is handed over, then opened.
local function conversation()
    local played = Conversation("garden_start", Constants.ConversationLocaleResGroup)
    WinConversation.Prepare(board.scene(), played)
    wait_until(function() return not WinConversation.IsPreparing end, 5, "the conversation's pictures")
    windows:OpenWindow("WinConversation", "", ""):SetConversation(played)
end

--- Drops from the first source until it rests, with room made for what it drops.
local function locked_emitter()
    board.set_balance("Energy", 100)
    local emitter = board.emitter(1)
    for _ = 1, 100 do
        if emitter.Locked then
            break
        end
        if #board.find("") == 0 then
            local items = {}
            for index = 0, board.CELLS - 1 do
                if board.at(index):match("^%l") then
                    items[index] = ""
                end
            end
            board.arrange(items)
        end
        board.tap(emitter)
    end
    assert(emitter.Locked, "the first source never rests")
    wait(2)
    return emitter
end

game.start()
windows = game.service("OrvelEngine.Windows.IWindowsManager")
wallet.set("Gold", 1000)
open("WinOptions", tapping("Hud/Options"))
open("WinAreas", tapping("Areas"))
open("WinFortuneWheel", tapping("FortuneWheel"))
open("WinPlayerName", opening("WinPlayerName"))
open("Win1BtnDlg", opening("Win1BtnDlg", "Not enough energy.", "OK"))
open("Win2BtnDlg", opening("Win2BtnDlg", "Sell this item?", "Sell", "Keep"))
open("WinCharDialog", opening("WinCharDialog", "Welcome to the village!"))
open("WinPause", opening("WinPause"))
open("WinPopup", opening("WinPopup", "For this scene"))
open("WinWaiting", opening("WinWaiting"))
open("WinProgress", opening("WinProgress", "Loading", "OK"))
open("WinRateUs", opening("WinRateUs"))
open("WinConfirmPay", paying(100))
open("WinReward", opening("WinReward", nil, nil, false, Reward({ gold = 40 }, "bench")))
open("WinConsent", opening("WinConsent"), tapping("WinConsent/Ok"))
open("WinInputText", opening("WinInputText"))
open("WinConfirmPin", opening("WinConfirmPin", "Delete the progress", "Type {0} to go on."))
open("WinLocalSignIn", opening("WinLocalSignIn", "Local", "Ann"))
open("WinSaveLoadProgress", opening("WinSaveLoadProgress"))
open("WinSyncProgress", opening("WinSyncProgress"))
open("WinCheats", opening("WinCheats"))
-- The restoration follows an area's grey fanfare, in which the renderer gets ready for its video and the video's first
-- frame is decoded, each in a frame of its own; the window lets go of that once it holds its own.
local WinAreaRestored = import("Game.Windows.WinAreaRestored")
WinAreaRestored.WarmUp()
wait(SETTLE_SECONDS)
WinAreaRestored.Prepare(find("main_screen"), "garden")
open("WinAreaRestored", function()
    windows:OpenWindow("WinAreaRestored", "garden")
    WinAreaRestored.Release()
end)
-- Level 4 brings the item shop's panel and the golden pass. The pass's intro comes up on its own once the main screen
-- is free after the level is reached, and its button starts it and opens its track of 15 rows, which its tile opens
-- again. The level is reached, and saved, on the board: here while a window keeps the intro waiting.
local level = wallet.player().Level
local waiting = windows:OpenWindow("WinWaiting")
wait(SETTLE_SECONDS)
wallet.player().Level = 4
local intro, intro_costs = time_frames(function()
    waiting:Close()
    find("WinGoldenPassIntro")
    wait(SETTLE_SECONDS)
end)
local track, track_costs = time_frames(function()
    tap("WinGoldenPassIntro/Ok")
    find("WinGoldenPass")
    wait(SETTLE_SECONDS)
end)
explain("WinGoldenPassIntro opening", intro, intro_costs)
explain("WinGoldenPass first opening", track, track_costs)
report_longest("windows.WinGoldenPassIntro", math.max(table.unpack(intro)))
report_longest("windows.WinGoldenPass.first", math.max(table.unpack(track)))
close_window("WinGoldenPass")
open("WinGoldenPass", tapping("main_screen/GoldenPass"))
-- The shop with every panel is timed alone, as a player who has dismissed whatever else the level brought would open
-- it: the item shop's panel comes with level 4, and the test store answers its start.
dismiss_queued_windows()
open("WinBank", function()
    game.service("Game.Bank.IBankManager"):OpenShop(import("Game.Bank.ProductGroups.ProductGroupType").Diamonds,
        false, nil)
    find("WinBank")
    wait(1)
end)
wallet.player().Level = level

enter_board("first_board")
tap("Back")
game.wait_for_scene("main_screen")
enter_board("loaded_board")

open("WinInventory", tapping("Inventory"))
board.arrange { [30] = "fl3" }
board.tap(30)
open("WinItemInformation", tapping("ItemInfo"))
open("WinConversation", conversation)
local emitter = locked_emitter()
open("WinUnlockEmitter", function() tap(board.emitter(1)) end)
assert(is_alive(emitter))
open("WinLevelCompleted", autoplay.finish_tasks, board.claim)

tap("main_screen/Collections")
game.wait_for_scene("collections")
open("WinCollection", tapping(find("collections/List"):GetComponentInChildren("CollectionIcon")))
local collections = chests.collections()
open("WinCollectionCompleted", opening("WinCollectionCompleted", collections:GetCollection("col_garden")))

-- A chest opens in a close-up of its own, and its box tells what it may hold.
local chest, chest_costs = time_frames(function()
    chests.open_with("Cards2", { gold = 5 }, { "col_garden_2", "col_garden_3" })
    wait(SETTLE_SECONDS)
end)
explain("lootbox opening", chest, chest_costs)
open("WinLootBoxContent", function()
    windows:OpenWindowPopUp("WinLootBoxContent", screen_point({ 270, 480 }),
        LootBox({ Type = LootBoxType.Cards2 }, "bench"))
end)
local claimed, claimed_costs = time_frames(chests.claim_all)
explain("lootbox claim", claimed, claimed_costs)
report_longest("closeups.lootbox_opening", math.max(table.unpack(chest)), math.max(table.unpack(claimed)))

-- A card that the chest gave opens on its own.
tap(find("collections/List"):GetComponentInChildren("CollectionIcon"))
wait(SETTLE_SECONDS)
open("WinCollectionItem", tapping(find("WinCollection"):FindDescendant("Card2")), function() tap({ 5, 5 }) end)
close_window("WinCollection")

-- Merge event 1 from level 3: joined through the window that the main screen shows, its board entered from the
-- event's own screen, and the progress window of the picture events over its stages.
wallet.player().Level = 3
game.service("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
game.wait_for_scene("main_screen")
local event = assert(merge_events.poll(), "no merge event at level 3")
merge_events.join(event)
game.wait_for_scene("event_merge1_ms")
enter_board("event_board", "event_merge1")
open("WinDecorProgress", opening("WinDecorProgress", event.Points, event.Points:StageSize(0)))

report("windows.worst.longest_frame_ms", worst.ms)
io.write("windows.worst.name ", worst.name, "\n")
io.write(("windows.within_frame_count %d\nwindows.timed_count %d\n"):format(timed.within_frame, timed.all))
