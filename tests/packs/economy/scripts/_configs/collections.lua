local function collection(name, level, gold, stars, restricted)
    return { Name = name, UnlockLevel = level, Reward = { gold = gold }, Stars = stars, Restricted = restricted }
end

collections = {
    collection("late", 5, 30, { 1, 1, 1, 1, 1, 1 }),
    collection("short", 1, 1, { 1, 1 }),
    collection("a", 1, 10, { 1, 1, 2, 3, 3, 3 }, { 6, "x" }),
    collection("a", 1, 99, { 1, 1, 1, 1, 1, 1 }),
    collection("b", 1, 20, { 2, 2, 2, 2, 2, 2 }),
}

function extern_GetCollection(number)
    return collections[number]
end
