return { lamp = "light-bulb", lamp_icon = { icon = "light-bulb", size = 48 } }
