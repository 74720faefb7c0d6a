-- pack: main_game
-- A granted reward flies to its counter, which only then counts up.
local game = require("game")
local board = require("board")

local function shown_gold()
    return tonumber(board.text("GoldCounter/Value"))
end

game.start()
board.set_balance("Gold", 100)
board.open()

local reward = import("Game.Types.Reward")({ gold = 40 }, "test")
game.service("OrvelEngine.Windows.IWindowsManager"):OpenWindow("WinReward", nil, nil, false, reward)
game.service("Game.Helpers.ICurrencyHelper"):Reward(reward)
board.tap_in("WinReward", "Ok")

local coin, counter = find("Flights/Icon"), screen_point("GoldCounter/Icon")
local last
while is_alive(coin) do
    board.expect_equal(shown_gold(), 100)
    last = screen_point(coin)
    wait_frames(1)
end
assert(math.abs(last.x - counter.x) < 1 and math.abs(last.y - counter.y) < 1, "the coin lands on the counter's icon")
wait(0.4)
assert(shown_gold() > 100 and shown_gold() < 140, "the counter is counting")
wait(0.5)
board.expect_equal(shown_gold(), 140)
