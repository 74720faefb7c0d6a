-- Reads the start of a merge-event board, written as 9 rows of 7 cells:
--
--   .       a free cell
--   sh2     an item in a web, which its twin merged into sets free
--   sh2:1   the same under a blocker, which a merge next to it unpacks
--
-- Blockers take the views "1" to "7", so that no two neighbours look alike. Returns the map and the blockers, one
-- entry for each cell.
local VIEWS = 7

return function(cells)
    local map, blockers = {}, {}
    for cell in cells:gmatch("%S+") do
        local index = #map + 1
        local item = cell:match("^(%w+):1$")
        if item then
            map[index] = "#"
            local row, column = (index - 1) // 7, (index - 1) % 7
            blockers[index] = ("%s.1.%d"):format(item, (row * 3 + column) % VIEWS + 1)
        else
            map[index] = cell == "." and "" or cell
            blockers[index] = ""
        end
    end
    assert(#map == 63, "a merge-event board has 7 x 9 cells")
    return map, blockers
end
