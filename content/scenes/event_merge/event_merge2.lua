-- The board of merge event 2.
return require("scenes.event_merge._board")("event_merge2", "Game.MergeGames.MergeEvent1.MergeEvent2Scene", {
    star = "star",
    npcs = { "_8", "_9", "_10", "_3", "_5" },
})
