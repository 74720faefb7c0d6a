-- The harbour, restored.
return require("video.areas._restoration")(require("art.sprites.areas._harbour"), 570)
