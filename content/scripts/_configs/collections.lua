-- The card collections, in the order in which they unlock. A name is part of the saves: never change one.
--
-- The cards of "col_x" are "col_x_1" to "col_x_6". Their names are in strings/*/Collections/strings.txt and their
-- pictures in art/sprites/_cards.lua. A restricted card has a golden frame, and only the best chests hold one.
collections = {
    { Name = "col_garden", UnlockLevel = 1, Stars = { 1, 1, 1, 1, 2, 2 }, Reward = { gold = 100, energy = 50 } },
    {
        Name = "col_bakery",
        UnlockLevel = 4,
        Stars = { 1, 1, 1, 2, 2, 3 },
        Reward = { gold = 150, energy = 60, diamonds = 5 },
    },
    {
        Name = "col_farm",
        UnlockLevel = 7,
        Stars = { 1, 1, 2, 2, 2, 3 },
        Reward = { gold = 200, energy = 80, diamonds = 10 },
    },
    {
        Name = "col_orchard",
        UnlockLevel = 10,
        Stars = { 1, 1, 2, 2, 3, 3 },
        Reward = { gold = 250, diamonds = 10, inf_energy = 600 },
    },
    {
        Name = "col_workshop",
        UnlockLevel = 13,
        Stars = { 1, 2, 2, 2, 3, 4 },
        Reward = { gold = 300, energy = 100, diamonds = 15 },
    },
    {
        Name = "col_harbour",
        UnlockLevel = 16,
        Stars = { 1, 2, 2, 3, 3, 4 },
        Restricted = { 6 },
        Reward = { gold = 400, diamonds = 20, inf_energy = 900 },
    },
    {
        Name = "col_forest",
        UnlockLevel = 19,
        Stars = { 2, 2, 3, 3, 4, 4 },
        Reward = { gold = 500, energy = 150, diamonds = 25 },
    },
    {
        Name = "col_winter",
        UnlockLevel = 22,
        Stars = { 2, 2, 3, 3, 4, 5 },
        Restricted = { 6 },
        Reward = { gold = 600, energy = 200, diamonds = 30 },
    },
    {
        Name = "col_fair",
        UnlockLevel = 25,
        Stars = { 2, 3, 3, 4, 4, 5 },
        Restricted = { 6 },
        Reward = { gold = 800, diamonds = 50, inf_energy = 1800 },
    },
}

function extern_GetCollection(number)
    return collections[number]
end
