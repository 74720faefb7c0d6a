-- Loaded before anything else, so that the very first dialog can click.
return {
    menu_click = {
        volume = 0.4,
        { wave = "sine", from = 520, to = 940, length = 0.06 },
        { wave = "noise", from = 2600, to = 1400, length = 0.018, attack = 0.001, volume = 0.25 },
    },
}
