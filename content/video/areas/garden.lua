-- The garden, restored.
return require("video.areas._restoration")(require("art.sprites.areas._garden"), 750)
