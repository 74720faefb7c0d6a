return require("kit.items").chain("tools", {
    emitter = "toolbox",
    { icon = "nut-and-bolt", size = 78 },
    "screwdriver",
    "wrench",
    "hammer",
    "carpentry-saw",
    "axe",
    "hammer-and-wrench",
})
