-- locale: ru_RU.UTF-8
-- size: 540x960
-- The windows of a synchronisation with the cloud in Russian on a small screen; `playtest
-- tests/play/cloud_choice_russian.lua FOLDER` also keeps screenshots there.
require("cloud_choice_texts").run(args[1], "ru_")
