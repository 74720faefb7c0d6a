-- The home screen's tiles of the two tournaments.
return {
    event_tournament_tile = { icon = "trophy", size = 92 },
    event_boardgame_tile = { icon = "game-die", size = 92 },
}
