-- Merge event 3's snowy valley.
local events = require("art.sprites._event_scenery")

return events.backs(events.WINTER)
