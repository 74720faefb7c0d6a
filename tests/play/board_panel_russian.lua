-- locale: ru_RU.UTF-8
-- size: 540x960
-- The board's info panel and the item's information in Russian on a small screen, with no word of English left in
-- them; `playtest tests/play/board_panel_russian.lua FOLDER` also keeps screenshots there.
require("panel_faces").run(args[1], "ru_", function(name, labels)
    for _, label in ipairs(labels) do
        assert(not label.text:find("%a%a%a"), ("%s: %s reads %q"):format(name, label.Node.Path, label.text))
    end
end)
