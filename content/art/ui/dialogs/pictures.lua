return {
    speaker = { icon = "woman-farmer", size = 260 },
    rest = { icon = "teacup-without-handle", size = 200 },
    greeter = { icon = "woman-farmer-medium-light-skin-tone", size = 170 },
}
