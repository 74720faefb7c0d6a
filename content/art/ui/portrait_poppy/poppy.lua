return require("kit.portraits").group("poppy", { icon = "woman-farmer-medium-light-skin-tone", mouth = { 16, 13.7 } })
