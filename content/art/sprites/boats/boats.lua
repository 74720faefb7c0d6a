return require("kit.items").chain("boats", {
    emitter = "anchor",
    { icon = "wood", size = 82 },
    "ring-buoy",
    "canoe",
    "sailboat",
    { icon = "speedboat", flip = true },
    "ship",
})
