return require("kit.portraits").group("bruno", { icon = "man-cook-light-skin-tone", mouth = { 16, 14 } })
