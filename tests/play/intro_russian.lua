-- locale: ru_RU.UTF-8
-- Under the Russian locale the intro's subtitles and its button are in Russian.
local game = require("game")

game.start({ intro = true })
game.wait_for_scene("intro")
local player = find("intro/IntroVideo"):GetComponent("SceneItemVideo").VideoComponent
local subtitle = find("intro/Subtitle"):GetComponent("Text")
-- A folder given as the first argument gets a screenshot of each line.
local folder = args[1]
assert(find("intro/Skip/Content/Caption"):GetComponent("Text").text == "Пропустить")

for _, cue in ipairs({ { 1.2, "Деревня притихла и посерела." }, { 4.4, "" },
    { 5, "И тут домой вернулась Поппи с корзинкой семян." }, { 8.4, "Один росток — и снова наступил рассвет." } }) do
    wait_until(function() return player.Current >= cue[1] end, 15, "the intro at " .. cue[1])
    assert(subtitle.text == cue[2], ("at %.1f s: '%s'"):format(cue[1], subtitle.text))
    if folder and cue[2] ~= "" then
        screenshot(("%s/intro_ru_%.1f.png"):format(folder, cue[1]), 0.5)
    end
end
key("back")
wait_until(function() return game.scene() == "main_screen" end, 3, "leaving at once")
