return require("video.clips._counting")({ width = 16, height = 16, fps = 10, length = 1 })
