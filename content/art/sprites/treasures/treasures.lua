return require("kit.items").chain("treasures", {
    emitter = "diving-mask",
    { icon = "spiral-shell", size = 78 },
    "coral",
    "oyster",
    "old-key",
    "amphora",
    "ring",
    "crown",
})
