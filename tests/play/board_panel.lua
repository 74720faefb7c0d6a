-- size: 540x960
-- The board's info panel and the item's information in English on a small screen; `playtest
-- tests/play/board_panel.lua FOLDER` also keeps screenshots there.
require("panel_faces").run(args[1])
