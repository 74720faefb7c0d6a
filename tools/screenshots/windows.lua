-- services
-- Opens, one at a time over the village, the windows that the whole game meets only now and then or in states that
-- the sweep does not reach (the dialogs, the rating and test message cards, a payment's question, a reward, the dice
-- board's finish, the developer tools), and photographs each once it takes input. `args[1]` is the folder of the played
-- tests, `args[2]` where the pictures go.
package.path = ("%s/?.lua;%s/lib/?.lua;%s"):format(args[1], args[1], package.path)
local CurrencyType = import("Game.CurrencyType")
local LocaleManager = import("LocaleManager")
local Reward = import("Game.Types.Reward")
local game = require("game")

game.start()
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
-- A dialog's texts come from the caller; any of the game's own strings shows the language's letters.
local said = LocaleManager.Instance:GetString("common", "BTN_CLAIM")

local count = 0
local function shoot(name, open)
    windows:DestroyAllWindows()
    wait(0.5)
    open()
    wait_until(function()
        local top = windows.TopWindow
        return top and top.Name == name and top.Interactive
    end, 10, name)
    wait(1)
    count = count + 1
    screenshot(("%s/%02d-%s.png"):format(args[2], count, name))
end

local function opens(name, ...)
    local arguments = table.pack(...)
    return function() windows:OpenWindow(name, table.unpack(arguments, 1, arguments.n)) end
end

shoot("WinCharDialog", opens("WinCharDialog", said))
shoot("Win2BtnDlg", opens("Win2BtnDlg", said))
shoot("WinPopup", opens("WinPopup", said))
shoot("WinWaiting", opens("WinWaiting"))
shoot("WinProgress", opens("WinProgress", said))
shoot("WinConfirmPin", opens("WinConfirmPin", said, "{0}"))
shoot("WinRateUs", opens("WinRateUs"))
shoot("WinTestMessage", opens("WinTestMessage", said, said, said))
shoot("WinConfirmPay", function()
    game.service("Game.Helpers.ICurrencyHelper"):Pay(CurrencyType.Gold, 50, function() end, true, "sweep")
end)
shoot("WinReward", opens("WinReward", nil, nil, false, Reward({ gold = 40, diamonds = 5 }, "sweep")))
shoot("WinBoardGameFinished", opens("WinBoardGameFinished", 2, Reward({ gold = 100, diamonds = 10 }, "sweep")))
shoot("WinSyncProgress", opens("WinSyncProgress"))
shoot("WinCheats", opens("WinCheats"))
windows:DestroyAllWindows()
print(("%d windows photographed"):format(count))
