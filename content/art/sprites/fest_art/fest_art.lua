return require("kit.items").chain("fest_art", {
    "crayon", "paintbrush", "artist-palette", "framed-picture", "crystal-ball",
})
