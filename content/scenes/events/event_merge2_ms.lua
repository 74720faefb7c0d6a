-- Merge event 2's main screen: the terrace by the sea, rebuilt piece by piece.
return require("scenes.events._decor_screen") {
    name = "event_merge2_ms", class = "EventMerge2MainScreen", backs = "event_merge2_backs", theme = "terrace",
}
