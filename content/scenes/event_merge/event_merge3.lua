-- The board of merge event 3.
return require("scenes.event_merge._board")("event_merge3", "Game.MergeGames.MergeEvent1.MergeEvent3Scene", {
    star = "star",
    npcs = { "_6", "_7", "_4", "_2" },
})
