return require("kit.portraits").group("theo", { icon = "man-mechanic-medium-dark-skin-tone", mouth = { 15.5, 14.05 } })
