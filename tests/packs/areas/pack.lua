-- The real areas window over tiny pictures of the areas "a1" to "a9". A test chooses the list of areas.
return {
    include = {
        "scenes/ui_windows.lua", "windows/WinAreas.lua", "art/ui/common", "art/ui/spinner", "art/ui/areas_win",
        "audio/preload", "audio/common", "strings/en-US/_windows/WinAreas.txt", "strings/en-US/areas",
    },
}
