-- Fails on its third line while it runs.
local board = nil
return board.cells
