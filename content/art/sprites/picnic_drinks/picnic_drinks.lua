return require("kit.items").chain("picnic_drinks", {
    "beverage-box", "glass-of-milk", "cup-with-straw", "hot-beverage", "teapot",
})
