-- The click of the wheel's pointer as a sector passes under it.
return {
    wheel_spin_tick = {
        volume = 0.3,
        { wave = "noise", from = 3200, to = 1800, length = 0.025, attack = 0.002 },
        { instrument = "woodblock", notes = "G5:0.04" },
    },
}
