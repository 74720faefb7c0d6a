-- locale: ru_RU.UTF-8
-- The windows and screens that a player meets between levels, in Russian, whose words run longest: the dialogs and
-- reward windows, the options, the areas, the wheel, the shop, the collections, an item's information and the bag.
-- Every text that shows fits its box, lies on the screen unless it scrolls there, and reads as words, not as a key.
local CurrencyType = import("Game.CurrencyType")
local LocaleManager = import("LocaleManager")
local Scenes = import("Platform.Scenes")
local Reward = import("Game.Types.Reward")
local board = require("board")
local game = require("game")
local check = require("texts").check
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
windows:DestroyAllWindows()
-- Balances as wide as the counters hold, which fill their fields up to the icons.
wallet.set("Gold", 1234567)
wallet.set("Diamonds", 98765)
wait(2)
check("the main screen")

local function string_of(group, key)
    return LocaleManager.Instance:GetString(group, key)
end

--- Opens a window as `open` does, and checks it once it takes taps and has settled.
local function shown(name, open)
    game.show_window(name, open)
    check(name)
end

local function opens(name, ...)
    local arguments = table.pack(...)
    return function() windows:OpenWindow(name, table.unpack(arguments, 1, arguments.n)) end
end

local function taps(path)
    return function() tap(path) end
end

-- Dialogs with the longest texts that the game gives them.
local error_text = string_of("common", "TRANSACTION_ERROR")
shown("Win1BtnDlg", opens("Win1BtnDlg", error_text))
shown("Win2BtnDlg", opens("Win2BtnDlg", string_of("common", "INTERNET_CONNECT_ERROR")))
shown("WinPopup", opens("WinPopup", string_of("common", "TRANSACTION_CANCEL")))
shown("WinCharDialog", opens("WinCharDialog", error_text))
shown("WinWaiting", opens("WinWaiting"))
shown("WinProgress", opens("WinProgress", error_text))
local claim = string_of("common", "BTN_CLAIM")
shown("WinTestMessage", opens("WinTestMessage", claim, error_text, claim))
shown("WinPause", opens("WinPause"))
shown("WinRateUs", opens("WinRateUs"))
shown("WinSyncProgress", opens("WinSyncProgress"))
wallet.set("Gold", 5000)
shown("WinConfirmPay", function()
    game.service("Game.Helpers.ICurrencyHelper"):Pay(CurrencyType.Gold, 1500, function() end, true, "test")
end)
shown("WinReward", opens("WinReward", nil, nil, false, Reward({ gold = 1500, diamonds = 250, energy = 100 }, "test")))
-- Outlined digit groups parted by the Russian no-break space, and no comma, at the size that a wide reward shrinks to.
shown("WinReward", opens("WinReward", nil, nil, false, Reward({ gold = 1234567, diamonds = 25000 }, "test")))
shown("WinBoardGameFinished", opens("WinBoardGameFinished", 2, Reward({ gold = 1500, diamonds = 250 }, "test")))

-- The main screen's buttons.
windows:DestroyAllWindows()
wallet.set("Spins", 1)
shown("WinOptions", taps("Hud/Options"))
shown("WinAreas", taps("main_screen/Areas"))
shown("WinFortuneWheel", taps("main_screen/FortuneWheel"))
shown("WinBank", taps("Hud/GoldCounter/Plus"))
windows:DestroyAllWindows()

game.service("OrvelEngine.IScenesManager"):SwitchScene("collections")
game.wait_for_scene("collections")
wait(0.5)
check("the collections")
shown("WinCollection", function()
    tap(find("collections/List"):GetComponentsInChildren("CollectionIcon")[1].Node)
end)
windows:DestroyAllWindows()
tap("collections/Back")
game.wait_for_scene("main_screen")

-- The board with an item selected, its chain and the bag.
tap("main_screen/Play")
game.wait_for_scene(board.SCENE)
windows:DestroyAllWindows()
board.tap(board.emitter(1))
local made = board.find("")[1]
for _, cell in ipairs(board.scene().Board:GetCellsWithItems()) do
    local item = cell.BoardItem
    if item.BlockLevel == 0 and not item.InBubble and not item.Locked then
        made = cell.Index
    end
end
board.tap(made)
check("the board with an item selected")
-- The emitters of the item's chain shine through the information window's shade, and go with the window also when
-- it is destroyed unclosed, as the next window's opening here does: none stays on the screen after it.
local function emitters()
    return #Scenes.FindComponents("Game.MergeGames.MergeGame.Emitter")
end
local level_emitters = emitters()
shown("WinItemInformation", taps(board.SCENE .. "/ItemInfo"))
assert(emitters() > level_emitters, "the item's emitter shines through the shade")
shown("WinInventory", taps(board.SCENE .. "/Inventory"))
assert(emitters() == level_emitters, "an emitter's copy outlived the item's window")
