local game, home, search = require("game"), require("home"), require("search")
local out = args[1]
game.start()
home.play_up_to(5)
home.come_back()
wait(1)
screenshot(out .. "/0-main.png")
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
wait(1)
if try_find("tutorial_popup") then tap("tutorial_popup") end
wait(0.5)
screenshot(out .. "/1-rest.png")
local shed = search.scene()
tap(search.point(shed:GetItem(search.KEY)))
wait(0.5)
local from, to = screen_point(search.PANEL .. "/slot_0"), search.point(shed:GetItem("lock"))
press(from)
for step = 1, 8 do
    move({ from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12 })
    wait_frames(2)
end
screenshot(out .. "/2-carried.png")
for step = 9, 12 do
    move({ from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12 })
    wait_frames(2)
end
release()
wait(0.5)
press({ 270, 570 }, 0)
press({ 270, 590 }, 1)
for spread = 40, 440, 40 do
    wait_frames(1)
    move({ 270, 580 - spread }, 0)
    move({ 270, 580 + spread }, 1)
end
release(0)
release(1)
wait(0.3)
screenshot(out .. "/3-zoomed.png")
tap(search.PANEL .. "/hint")
wait(1.5)
screenshot(out .. "/4-hint.png")
for _ = 1, 4 do
    tap({ 20, 560 })
    wait(0.2)
end
wait(0.2)
screenshot(out .. "/5-penalty.png")
wait(5.2)
local moves = 0
while not try_find("Win1BtnDlg") and moves < 200 do
    local _, make = search.move()
    make()
    moves = moves + 1
end
wait(1)
screenshot(out .. "/6-done.png")
