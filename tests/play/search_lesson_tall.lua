-- size: 540x1200
-- On a screen taller than the usual one the shed's lesson stands clear of the tile that it points at, which keeps its
-- place from the foot of the screen: a tap on the tile's middle opens the shed rather than only closing the popup.
local game, home, search = require("game"), require("home"), require("search")

game.start()
home.play_up_to(5)
home.come_back()
wait(1)
local popup = find("tutorial_popup"):GetComponent("RectTransform").ScreenBounds
local tile = find("main_screen/Search"):GetComponent("RectTransform").ScreenBounds
local popup_top, tile_top = popup.y + popup.height, tile.y + tile.height
assert(popup_top < tile.y or popup.y > tile_top,
    ("the popup (%.0f..%.0f) covers the tile (%.0f..%.0f)"):format(popup.y, popup_top, tile.y, tile_top))
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
