return {
    wind = { { wave = "sine", from = 200, to = 200, length = 2 } },
}
