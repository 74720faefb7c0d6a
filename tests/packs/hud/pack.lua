return {
    include = {
        "art/ui/common", "art/ui/dialogs", "art/ui/spinner", "art/particles/Particles", "audio/common", "audio/preload",
        "scenes/ui_windows.lua", "scripts/scenes_manager.lua", "windows/dialogs", "windows/rewards", "strings",
    },
}
