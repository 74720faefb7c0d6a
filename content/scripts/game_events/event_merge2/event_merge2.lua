-- The script of merge event 2's board, which it sees as `this`. Its hooks are those of every merge-event board.
dofile("/game_events/_merge_board.lua").install(_ENV, dofile("_data.lua"))
