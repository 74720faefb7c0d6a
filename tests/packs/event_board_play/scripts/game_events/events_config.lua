-- The game's events, with merge event 1 running as it will once it ships.
events = {
    { "event_golden_pass", { Type = 5, Disabled = true } },
    { "event_tournament", { Type = 1, Disabled = true } },
    { "event_boardgame", { Type = 0, Tickets = 10, RollPrice = 10, Disabled = true } },
    { "event_merge1", { Type = 2 } },
    { "event_merge2", { Type = 3, Disabled = true } },
    { "event_merge3", { Type = 4, Disabled = true } },
}
