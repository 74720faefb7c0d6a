-- size: 540x960
-- The countdowns in English on a small screen; `playtest tests/play/countdowns.lua FOLDER` also keeps screenshots
-- there.
require("countdown_texts").run(args[1])
