return {
    click = { { wave = "sine", from = 700, to = 300, length = 0.05 } },
    pop = { { wave = "sine", from = 300, to = 700, length = 0.05 } },
}
