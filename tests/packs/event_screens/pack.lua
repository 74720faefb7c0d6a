return {
    include = {
        "art/ui/common", "art/ui/dialogs", "art/ui/spinner", "art/ui/event_decor", "art/particles/Particles",
        "art/sprites/event_merge1_backs", "art/sprites/event_merge2_backs", "art/sprites/event_merge3_backs",
        "audio/common", "audio/preload", "scenes/ui_windows.lua", "scenes/events", "scripts/scenes_manager.lua",
        "scripts/game_events/_board_layout.lua", "scripts/game_events/_board_resources.lua",
        "scripts/game_events/_decor_main_screen.lua", "scripts/game_events/event_merge1",
        "scripts/game_events/event_merge2", "scripts/game_events/event_merge3", "windows/events", "windows/dialogs",
        "strings",
    },
}
