-- The timed events, in the order their buttons and checks follow. Each entry is the event's name and its data:
-- "Type" picks the info class by its id (5 the golden pass); "Disabled" keeps an event from ever running. When each
-- event may run comes from its remote settings, whose shipped values are the game's defaults.
events = {
    { "event_golden_pass", { Type = 5 } },
    { "event_merge1", { Type = 2 } },
    { "event_merge2", { Type = 3 } },
    { "event_merge3", { Type = 4 } },
}
