-- services
-- Opens, one at a time over the village, the windows that the whole game meets only now and then or in states that
-- the sweep does not reach (the dialogs, the rating and test message cards, a payment's question, a reward, the dice
-- board's finish, the developer tools), and photographs each once it takes input; then a card collection and one of its
-- cards, over their own screen; then joins the merge tournament and photographs its window with the players' rows,
-- which the sweep's bot closes before they come; and last the local sign-in, from the options. `args[1]` is the folder
-- of the played tests, `args[2]` where the pictures go.
package.path = ("%s/?.lua;%s/lib/?.lua;%s"):format(args[1], args[1], package.path)
local CurrencyType = import("Game.CurrencyType")
local EventState = import("OrvelEngine.GameEvents.EventState")
local LocaleManager = import("LocaleManager")
local Reward = import("Game.Types.Reward")
local chests = require("chests")
local game = require("game")

game.start()
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
-- A dialog's texts come from the caller; any of the game's own strings shows the language's letters.
local said = LocaleManager.Instance:GetString("common", "BTN_CLAIM")

local count = 0
local function photograph(name)
    count = count + 1
    screenshot(("%s/%02d-%s.png"):format(args[2], count, name))
end

local function shoot(name, open)
    game.show_window(name, open)
    photograph(name)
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

-- A collection with two new cards and one seen twice, and the card that was seen twice.
chests.open_with("Cards4", nil, { "col_garden_1", "col_garden_1", "col_garden_2", "col_garden_3" })
chests.claim_all()
game.wait_for_scene("main_screen")
game.service("OrvelEngine.IScenesManager"):SwitchScene("collections")
game.wait_for_scene("collections")
wait(1)
for _, icon in ipairs(find("collections/List"):GetComponentsInChildren("CollectionIcon")) do
    if icon.Collection.Name == "col_garden" then
        tap(icon.Node)
    end
end
find("WinCollection")
wait(1)
photograph("WinCollection")
tap(find("Card1"))
find("WinCollectionItem")
wait(1)
photograph("WinCollectionItem")
windows:DestroyAllWindows()
tap("collections/Back")
game.wait_for_scene("main_screen")
wait(1)

-- The rows come from the local services in their own time. The windows that the level and the join bring are answered
-- as a player would, with the back key.
local function close_windows()
    while game.window() do
        key("back")
        wait(1)
    end
end
game.service("Game.IPlayerGame").Level = 4
local tournament = game.event("event_tournament")
wait_until(function() return tournament.State == EventState.Active end, 20, "the merge tournament")
close_windows()
local runtime = tournament.GameEventTournament
runtime:PostScore(runtime.MinScoreToJoin + 5, function() end)
wait(1)
runtime:OpenJoinWindow()
find("WinTournamentJoin")
wait(1)
tap("WinTournamentJoin/Ok")
wait_until(function() return tournament.State == EventState.Started end, 20, "the join")
close_windows()
real_time()
wait(3)
close_windows()
tap("EventTournament")
find("WinPlayerName")
type_text("Ann Lee")
key("enter")
wait(2)
local thanks = try_find("Win1BtnDlg/Ok")
if thanks then
    tap(thanks)
end
wait(4)
photograph("WinTournamentScore")
close_windows()

-- The local sign-in asks for the account's name.
tap("Hud/Options")
find("WinOptions")
wait(0.8)
tap("WinOptions/SaveLoad")
find("WinSaveLoadProgress")
wait(0.8)
tap("WinSaveLoadProgress/Facebook")
find("WinLocalSignIn")
wait(1)
photograph("WinLocalSignIn")
print(("%d windows photographed"):format(count))
