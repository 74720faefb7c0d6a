-- services
-- locale: ru_RU.UTF-8
-- size: 540x960
-- The merge tournament under a device clock set back and ahead, in Russian; `playtest
-- tests/play/tournament_clock_russian.lua FOLDER` also keeps screenshots of its tile there.
require("tournament_clock_moves").run(args[1], "ru_")
