-- A search in an attic, with its panel and a quest item, and the least that the game's root needs.
return {
    include = {
        "art/particles/Particles", "art/ui/common", "art/ui/dialogs",
        "art/ui/loading", "art/ui/spinner", "audio/common", "audio/preload",
        "scenes/ui_windows.lua",
        "scenes/search/ui_game_panel.lua", "windows/dialogs", "windows/WinConsent.lua", "strings/en-US",
    },
}
