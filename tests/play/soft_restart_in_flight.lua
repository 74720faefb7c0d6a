-- A soft restart, as a restore or a content update makes one, in the middle of what the player is doing: a purchase at
-- the store's sheet, a video, a reward's flight and a chest's close-up. Each pays once or, where it had not begun to
-- pay, not at all, and what the old run left behind answers nothing into the new one.
local Settings = import("Platform.Settings")
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

local function restart()
    soft_restart()
    game.start()
    game.wait_for_scene("main_screen")
    wait(3)
end

--- Fails unless `currency` holds `before` or `before + amount`, and still does a while later; which one it holds.
local function expect_once(currency, before, amount, what)
    local now = wallet.get(currency)
    assert(now == before or now == before + amount,
        ("%s: %s is %d, neither %d nor %d"):format(what, currency, now, before, before + amount))
    wait(3)
    wallet.expect(currency, now)
    return now ~= before
end

game.start()
game.wait_for_scene("main_screen")
wait(3)

-- The store's sheet is up when the game restarts: buying there afterwards pays once, into the new run.
do
    local diamonds = wallet.get("Diamonds")
    tap("Hud/DiamondsCounter/Plus")
    find("WinBank")
    wait(1.5)
    tap(find("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy"))
    find("TestStoreSheet")
    restart()
    if try_find("TestStoreSheet/Buy") then
        tap("TestStoreSheet/Buy")
        wait(3)
    end
    expect_once("Diamonds", diamonds, 80, "a purchase across a restart")
    game.close_windows()
end

-- A purchase that the store holds as pending completes after the restart: the new run pays it, once.
do
    Settings.SetString("TestStoreAnswer", "Pending")
    Settings.SetFloat("TestStorePendingSeconds", 4)
    local diamonds = wallet.get("Diamonds")
    tap("Hud/DiamondsCounter/Plus")
    find("WinBank")
    wait(1.5)
    tap(find("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy"))
    wait(0.5)
    restart()
    wait(4)
    wallet.expect("Diamonds", diamonds + 80)
    assert(not expect_once("Diamonds", diamonds + 80, 80, "a pending purchase across a restart"), "paid twice")
    Settings.DeleteKey("TestStoreAnswer")
    game.close_windows()
end

-- A video is playing when the game restarts: closing it afterwards pays once at most, and the shop's count with it.
do
    local energy = wallet.get("Energy")
    tap("Hud/EnergyCounter/Plus")
    find("WinBank")
    wait(1.5)
    tap(find("WinBank/Scroll/Content/EnergyPanel/Packs/Pack3/Watch"))
    find("TestAdvertCanvas/Card")
    wait(1)
    restart()
    if try_find("TestAdvertCanvas/Close") then
        wait(5)
        tap("TestAdvertCanvas/Close")
        wait_until(function() return not try_find("TestAdvertCanvas/Card") end, 5, "the advert to close")
        wait(2)
    end
    expect_once("Energy", energy, 25, "a video across a restart")
    game.close_windows()
end

-- A reward is on its way to its counter: it was paid before it flew, and is paid once.
do
    local gold = wallet.get("Gold")
    local reward = import("Game.Types.Reward")({ gold = 40 }, "test")
    game.service("OrvelEngine.Windows.IWindowsManager"):OpenWindow("WinReward", nil, nil, false, reward)
    game.service("Game.Helpers.ICurrencyHelper"):Reward(reward)
    wait(1)
    tap("WinReward/Ok")
    find("Flights/Icon")
    restart()
    wallet.expect("Gold", gold + 40)
    expect_once("Gold", gold + 40, 0, "a reward's flight across a restart")
end

-- A chest is being opened: the restart leaves the close-up, and the new run shows the main screen and pays no more.
do
    local gold = wallet.get("Gold")
    chests.open_with("Reward1", { gold = 5 }, {})
    wait(1)
    restart()
    assert(game.scene() == "main_screen", "the close-up came back as " .. game.scene())
    expect_once("Gold", gold, 5, "a chest's close-up across a restart")
end

Settings.Flush()
print("soft restarts in flight: each paid once")
