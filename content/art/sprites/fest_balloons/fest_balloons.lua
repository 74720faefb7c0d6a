return require("kit.items").chain("fest_balloons", {
    "balloon", "party-popper", "confetti-ball", "sparkles", "glowing-star", "fireworks",
})
