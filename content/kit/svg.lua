-- Helpers for art that is drawn by a script. Each returns SVG text, but for `sprite`, which returns a recipe.
local svg = {}

--- An element from a table of attributes, where "_" stands for "-", and of children, which are its list part.
function svg.element(tag, fields)
    local attributes = {}
    for name, value in pairs(fields) do
        if type(name) == "string" then
            attributes[#attributes + 1] = (' %s="%s"'):format(name:gsub("_", "-"), value)
        end
    end
    table.sort(attributes) -- The same picture must give the same text, or it would be rendered at every build.
    return ("<%s%s>%s</%s>"):format(tag, table.concat(attributes), table.concat(fields), tag)
end

local function styled(tag, fields, style)
    if type(style) == "string" then
        style = { fill = style }
    end
    for name, value in pairs(style) do
        fields[name] = value
    end
    return svg.element(tag, fields)
end

-- In the shapes, `style` is a fill or a table of attributes.

function svg.rect(x, y, width, height, radius, style)
    return styled("rect", { x = x, y = y, width = width, height = height, rx = radius, ry = radius }, style)
end

function svg.circle(x, y, radius, style)
    return styled("circle", { cx = x, cy = y, r = radius }, style)
end

function svg.ellipse(x, y, radius_x, radius_y, style)
    return styled("ellipse", { cx = x, cy = y, rx = radius_x, ry = radius_y }, style)
end

function svg.path(outline, style)
    return styled("path", { d = outline, stroke_linejoin = "round", stroke_linecap = "round" }, style)
end

--- The style of a line without a fill.
function svg.stroke(color, width, opacity)
    return { fill = "none", stroke = color, stroke_width = width, opacity = opacity }
end

--- An outlined icon with its top left corner at (x, y).
function svg.icon(name, x, y, size)
    return svg.element("image", { href = "icon:" .. name, x = x, y = y, width = size, height = size })
end

--- Stops are colours at even steps, or `{ offset, colour, opacity }`.
local function gradient(tag, fields, stops)
    for index, stop in ipairs(stops) do
        if type(stop) == "string" then
            stop = { (index - 1) / (#stops - 1), stop }
        end
        fields[index] = svg.element("stop", { offset = stop[1], stop_color = stop[2], stop_opacity = stop[3] })
    end
    return svg.element(tag, fields)
end

--- Defines the fill "url(#id)", running from top to bottom.
--- The outline of a star of `points` rays around (c, c), between two radii: a seal's edge or a burst of light.
function svg.star(c, outer, inner, points)
    local path = {}
    for index = 0, points * 2 - 1 do
        local radius = index % 2 == 0 and outer or inner
        local angle = math.pi * index / points
        path[#path + 1] = ("%s %.2f %.2f"):format(index == 0 and "M" or "L", c + radius * math.sin(angle),
            c - radius * math.cos(angle))
    end
    return table.concat(path, " ") .. " Z"
end

function svg.vertical(id, stops)
    return gradient("linearGradient", { id = id, x2 = 0, y2 = 1 }, stops)
end

--- Defines the fill "url(#id)", running from the centre outwards.
function svg.radial(id, stops)
    return gradient("radialGradient", { id = id }, stops)
end

--- Defines the filter "url(#id)".
function svg.blur(id, deviation)
    local blur = svg.element("feGaussianBlur", { stdDeviation = deviation })
    return svg.element("filter", { id = id, x = "-50%", y = "-50%", width = "200%", height = "200%", blur })
end

--- A sprite recipe. The list part of `parts` is drawn in order; its named fields, such as `border`, are the recipe's.
function svg.sprite(width, height, parts)
    local recipe = {}
    for name, value in pairs(parts) do
        if type(name) == "string" then
            recipe[name] = value
        end
    end
    recipe.svg = svg.element("svg", {
        xmlns = "http://www.w3.org/2000/svg",
        width = width,
        height = height,
        viewBox = ("0 0 %s %s"):format(width, height),
        table.concat(parts),
    })
    return recipe
end

return svg
