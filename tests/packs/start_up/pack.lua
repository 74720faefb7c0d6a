-- The least that the game's root needs, with an application script that only reports its hooks.
return {
    include = {
        "art/particles/Particles", "art/ui/common", "art/ui/dialogs",
        "art/ui/loading", "art/ui/spinner", "audio/common", "audio/preload",
        "scenes/ui_windows.lua", "windows/dialogs", "windows/WinConsent.lua", "strings/en-US",
    },
}
