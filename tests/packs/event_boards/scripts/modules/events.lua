-- No events manager: the test registers its own.
local events = {}

function events.add_keys(_count) end

return events
