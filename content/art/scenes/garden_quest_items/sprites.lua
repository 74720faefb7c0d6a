return {
    shed_key = { icon = "old-key", size = 90 },
    shed_key_icon = { icon = "old-key", size = 80 },
}
