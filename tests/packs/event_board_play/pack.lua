-- All of the real game, with merge event 1 in the events' list, so that a script plays its board from its start.
return { include = { "" } }
