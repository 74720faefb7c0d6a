-- Merge event 3's main screen: the winter valley, dressed piece by piece.
return require("scenes.events._decor_screen") {
    name = "event_merge3_ms", class = "EventMerge3MainScreen", backs = "event_merge3_backs", theme = "winter",
}
