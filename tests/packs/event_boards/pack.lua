-- All of the real game, but with no timed events of its own, so that a test opens an event's board for an event that
-- it runs by hand.
return { include = { "" } }
