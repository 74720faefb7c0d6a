-- The holiday makers who ask for the tasks of the merge-event boards, "npc_1" to "npc_10": at a picnic, in the snow
-- and at a party.
local ICONS = {
    "woman-cook-medium-light-skin-tone",
    "man-in-lotus-position-medium-skin-tone",
    "girl-light-skin-tone",
    "old-man-medium-dark-skin-tone",
    "woman-with-headscarf-medium-skin-tone",
    "skier",
    "snowboarder-medium-skin-tone",
    "person-juggling-medium-light-skin-tone",
    "woman-dancing-medium-skin-tone",
    "man-dancing-medium-dark-skin-tone",
}

local sprites = {}
for number, icon in ipairs(ICONS) do
    sprites["npc_" .. number] = { icon = icon, size = 140 }
end
return sprites
