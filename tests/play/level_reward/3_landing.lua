-- pack: main_game
-- The process ends in the frame in which the coin lands.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.tap_in("WinLevelCompleted", "Ok")
local coin = find("Flights/Icon")
board.expect_equal(board.balance("Gold"), 100)
wait_until(function() return not is_alive(coin) end)
os.exit(true)
