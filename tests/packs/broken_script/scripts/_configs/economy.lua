Economy = {
    energy = 100,
    gold = tonumber("five") + 5,
}
