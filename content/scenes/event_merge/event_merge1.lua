-- The board of merge event 1.
return require("scenes.event_merge._board")("event_merge1", "Game.MergeGames.MergeEvent1.MergeEvent1Scene", {
    star = "star",
    npcs = { "_1", "_2", "_3", "_4", "_5" },
})
