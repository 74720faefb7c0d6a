-- What all widgets are made of: the options they share, and how those become a node of a template.
local nodes = {}

local SHARED_OPTIONS = "name x y width height size anchor pivot stretch scale rotation active layer tag "
    .. "components class fields floating"

local ANCHORS = {
    center = { 0.5, 0.5 },
    left = { 0, 0.5 },
    right = { 1, 0.5 },
    top = { 0.5, 1 },
    bottom = { 0.5, 0 },
    top_left = { 0, 1 },
    top_right = { 1, 1 },
    bottom_left = { 0, 0 },
    bottom_right = { 1, 0 },
}

--- For each node, the axes (1 and 2) on which it takes the size of its content.
local fitted_axes = setmetatable({}, { __mode = "k" })

--- Copies the named fields of each further table into the first, and returns that.
function nodes.merge(target, ...)
    for _, source in ipairs({ ... }) do
        for key, value in pairs(source) do
            if type(key) == "string" then
                target[key] = value
            end
        end
    end
    return target
end

--- The items of a list, without its nils and falses, and with the items of inner lists in their place.
function nodes.flatten(list, items)
    items = items or {}
    local last = 0
    for key in pairs(list) do
        last = math.max(last, math.tointeger(key) or 0)
    end
    for index = 1, last do
        local item = list[index]
        if item and (item.name or item.class or item.components) then
            items[#items + 1] = item
        elseif item then
            nodes.flatten(item, items)
        end
    end
    return items
end

--- The node's component of that class, if it has one.
function nodes.component(node, class)
    for _, component in ipairs(node.components or {}) do
        if component.class == class then
            return component
        end
    end
end

--- Makes a widget's function. It takes the shared options and its `own` (a list in a string), and calls `build` with
--- a copy of them in which `size` is spelt out and the `defaults` are filled in.
function nodes.widget(own, defaults, build)
    local known = {}
    for option in (SHARED_OPTIONS .. " " .. own):gmatch("%S+") do
        known[option] = true
    end
    return function(given)
        for option in pairs(given) do
            if type(option) == "string" and not known[option] then
                error(("unknown option '%s' (known: %s %s)"):format(option, own, SHARED_OPTIONS), 2)
            end
        end
        local options = nodes.merge({}, defaults, given)
        options.width = given.width or given.size or options.width or options.size
        options.height = given.height or given.size or options.height or options.size
        options.children = nodes.flatten(given)
        return build(options)
    end
end

--- The margins before and after a node on each axis that it is stretched on.
local function margins(stretch)
    if type(stretch) == "table" then
        return {
            (stretch.left or stretch.right) and { stretch.left or 0, stretch.right or 0 },
            (stretch.bottom or stretch.top) and { stretch.bottom or 0, stretch.top or 0 },
        }
    end
    local all = stretch and (stretch == true and { 0, 0 } or { stretch, stretch })
    return { all, all }
end

local function rect_transform(options, fits_content)
    local anchor = ANCHORS[options.anchor or "center"] or error(("unknown anchor '%s'"):format(options.anchor))
    local rect = { class = "RectTransform", anchorMin = {}, anchorMax = {}, pivot = {}, position = {}, size = {} }
    local offsets, sizes = { options.x, options.y }, { options.width, options.height }
    local stretched = margins(options.stretch)
    local fitted = {}
    for axis = 1, 2 do
        local offset, margin = offsets[axis] or 0, stretched[axis]
        fitted[axis] = fits_content and not margin and not sizes[axis] or false
        -- Nodes turn and scale about their middle, but one of unknown size must grow away from its anchor.
        local pivot = options.pivot and options.pivot[axis] or fitted[axis] and anchor[axis] or 0.5
        rect.pivot[axis] = pivot
        if margin then
            rect.anchorMin[axis], rect.anchorMax[axis] = 0, 1
            rect.size[axis] = -margin[1] - margin[2]
            rect.position[axis] = offset + margin[1] * (1 - pivot) - margin[2] * pivot
        else
            rect.anchorMin[axis], rect.anchorMax[axis] = anchor[axis], anchor[axis]
            rect.size[axis] = sizes[axis] or (fits_content and 0 or 100)
            rect.position[axis] = offset + (pivot - anchor[axis]) * rect.size[axis]
        end
    end
    return rect, fitted
end

--- The node for a widget's options. `parts` may hold:
---   components: the widget's own;
---   main: the one among them that the options `class` and `fields` change;
---   children: the widget's own, which go under the caller's;
---   fits_content: where no size is given, the node is as large as its content.
function nodes.make(options, parts)
    local rect, fitted = rect_transform(options, parts.fits_content)
    if parts.main then
        nodes.merge(parts.main, { class = options.class }, options.fields or {})
    end
    local node = {
        name = options.name,
        active = options.active,
        layer = options.layer,
        tag = options.tag,
        scale = options.scale,
        rotation = options.rotation,
        components = nodes.flatten({
            rect,
            parts.components,
            not parts.main and options.class and nodes.merge({ class = options.class }, options.fields or {}),
            (fitted[1] or fitted[2]) and {
                class = "SizeFitter",
                width = fitted[1] and "Preferred" or "None",
                height = fitted[2] and "Preferred" or "None",
            },
            options.floating and { class = "LayoutElement", ignore = true },
            options.components,
        }),
        children = nodes.flatten({ parts.children, options.children }),
    }
    fitted_axes[node] = fitted
    return node
end

local function without(list, unwanted)
    local rest = {}
    for _, item in ipairs(list) do
        rest[#rest + 1] = item ~= unwanted and item or nil
    end
    return rest
end

--- Prepares the children of a row or column. Where any of them fits its content on an axis, the group must size them
--- all on it, so the others are told to ask for the size they have. Returns whether it must, for both axes.
function nodes.hand_sizes_to_group(children)
    local placed, controls = {}, { false, false }
    for index, child in ipairs(children) do
        local element = nodes.component(child, "LayoutElement")
        if fitted_axes[child] and not (element and element.ignore) then
            placed[#placed + 1] = index
            controls = { controls[1] or fitted_axes[child][1], controls[2] or fitted_axes[child][2] }
        end
    end
    if not controls[1] and not controls[2] then
        return false, false
    end
    for _, index in ipairs(placed) do
        local child = children[index]
        local size, fitted = nodes.component(child, "RectTransform").size, fitted_axes[child]
        local components = without(child.components, nodes.component(child, "SizeFitter"))
        if not nodes.component(child, "LayoutElement") then
            local asked = { fitted[1] and -1 or size[1], fitted[2] and -1 or size[2] }
            components[#components + 1] = { class = "LayoutElement", min = asked, preferred = asked }
        end
        children[index] = nodes.merge({}, child, { components = components })
    end
    return controls[1], controls[2]
end

return nodes
