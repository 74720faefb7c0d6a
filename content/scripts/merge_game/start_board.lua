-- The board of a new player. Saves name a blocker by its cell, so a blocker that has shipped must stay where it is.
--
--   .       a free cell
--   fl2     an item in a web
--   fl2:1   the same in a parcel, which a merge next to it unpacks
--   fl2:7   the same in a crate, which opens at that level
local CELLS = [[
    fi2:21  sw2:13  fr3:7   fl4:5   eg3:9   dr2:16  bo3:24
    br2:11  tl3:1   fl1:1   fl3     tl1:1   fr2:1   sw4:19
    fr1:1   tl2     .       .       .       fl2     fl3:1
    fl2:1   .       .       .       .       .       tl2:1
    fl2     .       .       .       .       .       tl1
    tl1:1   .       .       .       .       .       fl1:1
    eg1:1   fl3     .       .       .       tl3     fr2:1
    sw3:14  eg2:1   fl2:1   .       tl2:1   fr1:1   dr3:18
    fi4:22  br3:12  tl2:3   fl3:1   fr2:6   br4:17  tr3:27
]]

local PARCEL_VIEWS = { "4", "5", "6", "7", "8", "9", "10" }
-- A crate looks like the area in which it opens.
local CRATE_VIEWS = { "1a", "2b", "3b" }
local LEVELS_IN_AREA = 10

local map, blockers, crates = {}, {}, {}
for cell in CELLS:gmatch("%S+") do
    local index = #map + 1
    local item, level = cell:match("^(%w+):(%d+)$")
    if item then
        level = tonumber(level)
        local view = PARCEL_VIEWS[index % #PARCEL_VIEWS + 1]
        if level > 1 then
            view = CRATE_VIEWS[(level - 1) // LEVELS_IN_AREA % #CRATE_VIEWS + 1]
            crates[#crates + 1] = { level = level, style = view:sub(-1) }
        end
        map[index], blockers[index] = "#", ("%s.%d.%s"):format(item, level, view)
    else
        map[index], blockers[index] = cell == "." and "" or cell, ""
    end
end

return { map = table.concat(map, ","), blockers = table.concat(blockers, ","), crates = crates }
