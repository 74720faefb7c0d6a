-- The least that the game's root needs, and a configuration script whose economy does not parse.
return {
    include = {
        "art/particles/Particles", "art/ui/common", "art/ui/dialogs",
        "art/ui/loading", "art/ui/spinner", "audio/common", "audio/preload",
        "scenes/ui_windows.lua", "windows/dialogs", "windows/WinConsent.lua", "strings/en-US",
    },
}
