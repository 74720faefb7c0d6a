-- The audio object: the pool of sources and the three players. The first scene holds one for the whole run.
return {
    name = "Audio",
    components = {
        { class = "AudioHandler" },
        { class = "SoundPlayer", audioHandler = "." },
        { class = "MusicPlayer", audioHandler = "." },
        { class = "AmbientPlayer", audioHandler = "." },
    },
}
