-- size: 540x960
-- The windows of a synchronisation with the cloud in English on a small screen; `playtest tests/play/cloud_choice.lua
-- FOLDER` also keeps screenshots there.
require("cloud_choice_texts").run(args[1])
