-- Icons that any screen may show. The currencies double as inline sprites in text.
return {
    gold = { icon = "coin", size = 112 },
    diamonds = { icon = "gem-stone", size = 112 },
    energy = { icon = "high-voltage", size = 112 },
    star = { icon = "star", size = 128 },
    star_empty = { icon = "star", size = 128, saturation = 0.15, brightness = 0.95 },
    gift = { icon = "wrapped-gift", size = 128 },
    lock = { icon = "locked", size = 80 },
    clock = { icon = "alarm-clock", size = 64 },
    gear = { icon = "gear", size = 64 },
    hand = { icon = "backhand-index-pointing-up", size = 128 },
}
