local frames = {}
for index = 0, 3 do
    frames["f" .. index] = { icon = "fire", size = 80, hue = 20 * index, position = { 10 * index, 0 } }
end
return frames
