-- The bakery, restored.
return require("video.areas._restoration")(require("art.sprites.areas._bakery"), 700)
