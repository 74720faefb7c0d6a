return {
    include = {
        "art/ui/common", "art/ui/spinner", "art/particles/Particles", "audio/preload", "scenes/ui_windows.lua",
    },
}
