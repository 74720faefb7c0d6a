-- The disk damages a page of the board's table while the player plays: nothing more is saved, and the player is told,
-- in the game's own window where the system shows no alert.
local game, board = require("game"), require("board")
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")
local shots = args[1]

local function first(sql)
    local _, column = next(DataRequesterLocal.Instance:GetDataByQuery(sql))
    return column[1]
end

game.start()
board.open()
local requester = DataRequesterLocal.Instance
requester:ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)")
local file = first("SELECT file FROM pragma_database_list WHERE name = 'main'")
local page = first("SELECT rootpage FROM sqlite_master WHERE name = 'merge_game_items'")
local size = first("PRAGMA page_size")
local save = assert(io.open(file, "r+b"))
save:seek("set", (page - 1) * size)
save:write(string.rep("\90\165", size // 2))
save:close()
-- As if the page had dropped out of memory.
requester:ExecuteQuery("PRAGMA shrink_memory")

allow_error("SqliteConnection: Error")
tap(board.emitter(1))
wait_until(pending_alert, 5, "the alert")
assert(pending_alert():find("^Damaged save: ") or pending_alert():find("^Сохранение повреждено: "), pending_alert())
assert(pending_alert():find(file, 1, true), "the alert names the save")
wait(0.5)
find("AlertWindow/Positive")
if shots then screenshot(shots .. "/damaged_in_play.png") end
tap("AlertWindow/Positive")
assert(not pending_alert() and not try_find("AlertWindow"), "the button answers the alert")
