-- Merge event 1's picnic meadow.
local events = require("art.sprites._event_scenery")

return events.backs(events.PICNIC)
