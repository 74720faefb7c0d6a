-- locale: ru_RU.UTF-8
-- size: 540x960
-- The countdowns in Russian on a small screen; `playtest tests/play/countdowns_russian.lua FOLDER` also keeps
-- screenshots there.
require("countdown_texts").run(args[1], "ru_")
