-- The timed events, in the order their buttons and checks follow. Each entry is the event's name and its data:
-- "Type" picks the info class by its id (0 the dice board game, 1 the merge tournament, 5 the golden pass); "Disabled"
-- keeps an event from ever running. When each event may run comes from its remote settings, whose shipped values are
-- the game's defaults. The board game gives "Tickets" when it begins, and a throw costs "RollPrice" of them.
events = {
    { "event_golden_pass", { Type = 5 } },
    { "event_tournament", { Type = 1 } },
    { "event_boardgame", { Type = 0, Tickets = 10, RollPrice = 10 } },
    { "event_merge1", { Type = 2 } },
    { "event_merge2", { Type = 3 } },
    { "event_merge3", { Type = 4 } },
}
