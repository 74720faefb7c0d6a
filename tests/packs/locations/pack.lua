-- A chapter with locations, a close-up and some broken scenes, and the least that the game's root needs.
return {
    include = {
        "art/particles/Particles", "art/ui/common", "art/ui/dialogs",
        "art/ui/loading", "art/ui/spinner", "audio/common", "audio/preload",
        "scenes/ui_windows.lua", "windows/dialogs", "windows/WinConsent.lua", "strings/en-US",
    },
}
