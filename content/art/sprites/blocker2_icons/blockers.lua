-- What covers a blocked cell of a merge-event board: seven parcels, which a merge next to them unpacks.
local HUES = { 0, 25, 50, 160, 200, 260, 320 }

local sprites = {}
for view, hue in ipairs(HUES) do
    sprites["blocker2_" .. view] = { icon = "package", size = 96, hue = hue, flip = view % 2 == 0 }
end
return sprites
