return {
    click = { { wave = "sine", from = 1000, to = 1000, length = 0.3 } },
}
