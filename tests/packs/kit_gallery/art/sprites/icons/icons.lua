return { star = { icon = "star", size = 32 }, moon = { icon = "crescent-moon", size = 32 } }
