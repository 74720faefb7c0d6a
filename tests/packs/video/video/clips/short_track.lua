-- Two seconds of picture over one second of sound.
return require("video.clips._counting")({
    width = 16,
    height = 16,
    fps = 10,
    length = 2,
    sound = { { wave = "sine", from = 440, to = 440, length = 1 } },
})
