-- usage: love tools/bench/yardstick MODE [ITEMS [FONT_FILE]]
--        love tools/bench/yardstick pictures FOLDER
--
-- The yardstick scene: a 540 x 960 background, ITEMS cells, ITEMS items and 20 texts, the cells and items from one
-- atlas, as a plain 2D game draws its board. It reads its pictures from PNG files beside it, at the size they are
-- drawn, as a plain game reads its art.
--   pictures  makes those files in FOLDER.
--   rest  draws the scene once, says "first frame" when it is shown, then loops at 60 Hz skipping the drawing, as a
--         screen at rest does, until it is ended.
--   draw  redraws the whole scene offscreen, into a canvas, and prints the median of a frame's time and its draw calls.
local WIDTH, HEIGHT = 540, 960
local COLUMNS, ROWS = 7, 9
local CELL = 68
local ITEM = 60
local ITEM_PICTURES = 40
local TEXTS = 20
local DRAW_FRAMES = 200

local mode = arg[2] or "rest"
local items = tonumber(arg[3] or "63")
local font_file = arg[4]

local background, atlas, cells, icons, font

local function gradient(width, height, top, bottom)
    local data = love.image.newImageData(width, height)
    data:mapPixel(function(_, y)
        local t = y / (height - 1)
        local function mix(channel)
            return top[channel] + (bottom[channel] - top[channel]) * t
        end
        return mix(1), mix(2), mix(3), 1
    end)
    return data
end

--- A round picture with a soft edge, of a colour of its own, as an item with its outline.
local function paint_item(data, left, top, index)
    local r, g, b = (index * 6) / 255, 0.5, (255 - index * 6) / 255
    local centre = (ITEM - 1) / 2
    for y = 0, ITEM - 1 do
        for x = 0, ITEM - 1 do
            local distance = math.sqrt((x - centre) ^ 2 + (y - centre) ^ 2) / centre
            local alpha = math.max(0, math.min(1, (1 - distance) * 8))
            data:setPixel(left + x, top + y, r, g, b, alpha)
        end
    end
end

--- The background and the atlas: two cells side by side, then the items in rows of ten.
local function make_pictures()
    local background_data = gradient(WIDTH, HEIGHT, { 0.38, 0.78, 1 }, { 0.17, 0.56, 0.88 })
    local data = love.image.newImageData(10 * ITEM, 2 * ITEM + (ITEM_PICTURES / 10) * ITEM)
    data:mapPixel(function(x, y)
        if y < CELL and x < 2 * CELL then
            if x < CELL then
                return 0.96, 0.9, 0.77, 1
            end
            return 0.93, 0.84, 0.65, 1
        end
        return 0, 0, 0, 0
    end)
    for index = 0, ITEM_PICTURES - 1 do
        paint_item(data, (index % 10) * ITEM, 2 * ITEM + math.floor(index / 10) * ITEM, index)
    end
    return background_data, data
end

local function write_pictures(folder)
    local background_data, atlas_data = make_pictures()
    for name, data in pairs({ ["background.png"] = background_data, ["atlas.png"] = atlas_data }) do
        local file = assert(io.open(folder .. "/" .. name, "wb"))
        file:write(data:encode("png"):getString())
        file:close()
    end
end

--- A picture read from its file as a plain game reads its art; the decoded copy goes once it is on the GPU.
local function read_picture(name)
    local data = love.image.newImageData(name)
    local image = love.graphics.newImage(data)
    data:release()
    return image
end

local function load_scene()
    background = read_picture("background.png")
    atlas = read_picture("atlas.png")
    local width, height = atlas:getDimensions()
    cells = {
        love.graphics.newQuad(0, 0, CELL, CELL, width, height),
        love.graphics.newQuad(CELL, 0, CELL, CELL, width, height),
    }
    icons = {}
    for index = 0, ITEM_PICTURES - 1 do
        local left, top = (index % 10) * ITEM, 2 * ITEM + math.floor(index / 10) * ITEM
        icons[index + 1] = love.graphics.newQuad(left, top, ITEM, ITEM, width, height)
    end
    if font_file then
        local file = assert(io.open(font_file, "rb"))
        font = love.graphics.newFont(love.filesystem.newFileData(file:read("*a"), "font.ttf"), 18)
        file:close()
    else
        font = love.graphics.newFont(18)
    end
end

--- Where the index'th cell goes: the board's 7 x 9 cells, and past them the same cells again a little aside.
local function place(index)
    local layer = math.floor(index / (COLUMNS * ROWS))
    local cell = index % (COLUMNS * ROWS)
    local x = (cell % COLUMNS + 0.5) * CELL + 16 + layer % 4 * 3
    local y = (math.floor(cell / COLUMNS) + 2.5) * CELL + math.floor(layer / 4) * 3
    return x, y
end

local function draw_scene()
    love.graphics.draw(background, 0, 0)
    for index = 0, items - 1 do
        local x, y = place(index)
        love.graphics.draw(atlas, cells[index % 2 + 1], x - CELL / 2, y - CELL / 2)
    end
    for index = 0, items - 1 do
        local x, y = place(index)
        love.graphics.draw(atlas, icons[index % ITEM_PICTURES + 1], x - ITEM / 2, y - ITEM / 2)
    end
    love.graphics.setFont(font)
    for index = 0, TEXTS - 1 do
        local x, y = place(index)
        love.graphics.print(tostring(1250 + index), x - 20, y + 8)
    end
end

local function rest()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    draw_scene()
    love.graphics.present()
    io.write("first frame\n")
    io.flush()
    while true do
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then
                return
            end
        end
        love.timer.sleep(1 / 60)
    end
end

local function draw_offscreen()
    local canvas = love.graphics.newCanvas(WIDTH, HEIGHT)
    local times = {}
    local calls = 0
    for frame = 1, DRAW_FRAMES + 10 do
        local start = love.timer.getTime()
        -- The counts add up until the next present, which an offscreen run has no need of.
        local calls_before = love.graphics.getStats().drawcalls
        love.graphics.setCanvas(canvas)
        love.graphics.clear(0, 0, 0, 1)
        draw_scene()
        love.graphics.setCanvas()
        -- Reading a pixel back waits for the drawing to end.
        canvas:newImageData(1, 1, 0, 0, 1, 1)
        if frame > 10 then
            times[#times + 1] = love.timer.getTime() - start
            calls = love.graphics.getStats().drawcalls - calls_before
        end
    end
    table.sort(times)
    io.write(("frame_ms %.3f\n"):format(times[math.floor(#times / 2) + 1] * 1000))
    io.write(("draw_calls %d\n"):format(calls))
end

function love.errorhandler(message)
    io.stderr:write(debug.traceback(tostring(message), 3), "\n")
    os.exit(1)
end

function love.run()
    if mode == "pictures" then
        write_pictures(arg[3])
        return function()
            return 0
        end
    end
    load_scene()
    if mode == "draw" then
        draw_offscreen()
    else
        rest()
    end
    return function()
        return 0
    end
end
