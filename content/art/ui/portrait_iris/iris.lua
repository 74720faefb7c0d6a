return require("kit.portraits").group("iris", { icon = "woman-artist-medium-skin-tone", mouth = { 16, 14 } })
