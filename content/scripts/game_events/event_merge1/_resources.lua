-- The pictures of merge event 1's board: where each chain's sprites are, and what covers the blocked cells.
dofile("/game_events/_board_resources.lua")(_ENV, dofile("_data.lua"))
