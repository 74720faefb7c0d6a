return { key = { icon = "old-key", size = 64 }, key_icon = { icon = "old-key", size = 48 } }
