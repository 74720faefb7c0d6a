-- services
-- The windows of the timed events in English; `playtest tests/play/event_windows.lua --services FOLDER` also keeps
-- screenshots there.
require("timed_windows").run(args[1])
