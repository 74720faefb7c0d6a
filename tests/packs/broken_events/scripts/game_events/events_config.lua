-- The events of the game.
events = {
    { "event_golden_pass", { Type = tonumber("golden") + 1 } },
}
