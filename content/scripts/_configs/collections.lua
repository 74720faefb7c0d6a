-- The card collections, in the order in which they unlock. A name is part of the saves: never change one.
--
-- The cards of "col_x" are "col_x_1" to "col_x_6". Their names are in strings/*/Collections/strings.txt and their
-- pictures in art/sprites/_cards.lua. A restricted card has a golden frame, and only the better chests hold one.
local function collection(name, unlock_level, stars, reward, restricted)
    return { Name = name, UnlockLevel = unlock_level, Stars = stars, Reward = reward, Restricted = restricted }
end

collections = {
    collection("col_garden", 1, { 1, 1, 1, 1, 2, 2 }, { gold = 100, energy = 50 }),
    collection("col_farm", 7, { 1, 1, 1, 2, 2, 3 }, { gold = 150, energy = 60, diamonds = 5 }),
    collection("col_bakery", 11, { 1, 1, 2, 2, 2, 3 }, { gold = 200, energy = 80, diamonds = 10 }),
    collection("col_orchard", 14, { 1, 1, 2, 2, 3, 3 }, { gold = 250, diamonds = 10, inf_energy = 600 }),
    collection("col_workshop", 18, { 1, 2, 2, 2, 3, 4 }, { gold = 300, energy = 100, diamonds = 15 }),
    collection("col_harbour", 21, { 1, 2, 2, 3, 3, 4 }, { gold = 400, diamonds = 20, inf_energy = 900 }, { 6 }),
    collection("col_forest", 24, { 2, 2, 3, 3, 4, 4 }, { gold = 500, energy = 150, diamonds = 25 }),
    collection("col_winter", 27, { 2, 2, 3, 3, 4, 5 }, { gold = 600, energy = 200, diamonds = 30 }, { 6 }),
    collection("col_fair", 29, { 2, 3, 3, 4, 4, 5 }, { gold = 800, diamonds = 50, inf_energy = 1800 }, { 6 }),
}

function extern_GetCollection(number)
    return collections[number]
end
