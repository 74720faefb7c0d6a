-- The video of the cues in data/video/clips/intro.srt.txt.
return require("video.clips._counting")({ width = 16, height = 16, fps = 10, length = 5 })
