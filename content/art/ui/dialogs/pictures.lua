return {
    speaker = { icon = "woman-farmer", size = 260 },
    rest = { icon = "teacup-without-handle", size = 200 },
}
