return require("kit.items").chain("picnic_games", {
    "yo-yo", "soccer-ball", "flying-disc", "badminton", "kite", "teddy-bear",
})
