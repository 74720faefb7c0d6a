-- services
-- size: 540x960
-- The merge tournament under a device clock set back and ahead, in English; `playtest tests/play/tournament_clock.lua
-- FOLDER` also keeps screenshots of its tile there.
require("tournament_clock_moves").run(args[1])
