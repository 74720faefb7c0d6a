return { blocker_level2b = { icon = "keycap-2", size = 48 } }
