return {
    trophy = { icon = "trophy", size = 96 },
    rate_us = { icon = "love-letter", size = 96 },
}
