-- Merge event 2's terrace by the sea at sunset.
local events = require("art.sprites._event_scenery")

return events.backs(events.TERRACE)
