-- services
-- locale: ru_RU.UTF-8
-- The windows of the timed events in Russian, whose words run longest; `playtest tests/play/event_windows_russian.lua
-- --services FOLDER` also keeps screenshots there.
require("timed_windows").run(args[1], "ru_")
