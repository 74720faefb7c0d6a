-- Content scenes and the items of a location. The world is measured in canvas units from its lower left corner.
local nodes = require("kit.nodes")

local scenes = {}

scenes.WIDTH, scenes.HEIGHT = 810, 1440
scenes.MAIN_CAMERA = "_mainCamera"

--- The cameras from back to front, each with the one node layer it draws. SceneTools has the layers' names too.
scenes.cameras = {
    { name = scenes.MAIN_CAMERA, layer = 0 }, -- "Default": the current scene
    { name = "_sceneUICamera", layer = 1 }, -- "SceneUI": what stays put while the scene pans
    { name = "_closeupCamera", layer = 2 }, -- "Closeup"
    { name = "_topCamera", layer = 3 }, -- "Top": what is carried, or flies over the rest
}

function scenes.layer_of(camera_name)
    for _, camera in ipairs(scenes.cameras) do
        if camera.name == camera_name then
            return camera.layer
        end
    end
    error(("unknown camera '%s'"):format(camera_name), 2)
end

--- The outline of a rectangle, for an item's `polygon`.
function scenes.box(width, height)
    return { { 0, 0 }, { width, 0 }, { width, height }, { 0, height } }
end

--- Every item takes `name`, `x` and `y` (of its lower left corner; without them the scene's layout list places an
--- item that has `layout = true`), `order`, `sorting_layer`, `polygon` (the outline that takes taps; "trace" has the
--- content builder draw it round the opaque part of the item's sprite), `active`,
--- `scale`, `class`, `fields`, `components` and children.
local function item(options, main, parts)
    return {
        name = options.name or options.sprite,
        active = options.active,
        tag = options.tag,
        position = { options.x or 0, options.y or 0 },
        scale = options.scale,
        components = nodes.flatten({
            nodes.merge(main, { class = options.class }, options.fields or {}),
            {
                class = "SortingOrderProvider",
                sortingLayer = options.sorting_layer or "SceneMain",
                sortingOrder = options.order or 0,
            },
            options.polygon == "trace" and { class = "Polygon", trace = true }
                or options.polygon and { class = "Polygon", polyPaths = { options.polygon } },
            options.layout and { class = "LayoutPosition" },
            parts,
            options.components,
        }),
        children = nodes.flatten(options),
    }
end

--- An invisible rectangle of `width` and `height`. With a `color` it is filled.
function scenes.rect(options)
    local size = { options.width, options.height }
    if not options.color then
        return item(options, { class = "SceneItemRect", rectSize = size })
    end
    local node = item(options, { class = "SceneItemColorRect", rectSize = size },
        { { class = "SpriteRenderer", color = options.color } })
    return nodes.merge(node, { scale = size })
end

--- An invisible `polygon`.
function scenes.mask(options)
    return item(options, { class = "SceneItemMask" })
end

--- A `sprite` of the scene's own group, art/scenes/NAME.
function scenes.sprite(options)
    return item(options, { class = "SceneItemSprite" }, { { class = "OrvelSprite", spriteName = options.sprite } })
end

--- One block of `frames` from the Anim `group`, at `fps`. Give longer playlists as `fields`.
function scenes.animation(options)
    return item(options, {
        class = "SceneItemAnimation",
        basePosition = { options.x or 0, options.y or 0 },
        blocks = { { name = "main", resGroupName = options.group, namesOfFrames = options.frames } },
        animationBlockSettings = { { name = "main", fps = options.fps or 12 } },
    })
end

--- An object of a search that the player looks for: a `sprite`, or without one a rect of `width` and `height`. It
--- belongs to the task of its `group` (three jars are found for one task), or to a `set` of places of which a visit
--- shows one, and has a `difficulty` from 1 to 3. Its `polygon` defaults to its box; "trace" outlines its sprite.
function scenes.hidden(options)
    local own = nodes.merge({}, options, { tag = "hiddenObj" })
    for index, child in ipairs(options) do
        own[index] = child
    end
    options = own
    local settings = {
        class = "HOSettingsBase", groupName = options.group or "", setName = options.set or "",
        difficulty = options.difficulty or 1,
    }
    options.components = nodes.flatten({ options.components, settings })
    if options.sprite then
        return scenes.sprite(options)
    end
    options.polygon = options.polygon or scenes.box(options.width, options.height)
    return scenes.rect(options)
end

--- A canvas of widgets that fills the view of `camera`, by default the scene UI's. A close-up's is "_closeupCamera".
--- A video of `width` by `height` that plays `video` ("GROUP:NAME") with its sound track, fitted into that size with
--- its aspect kept. The sound goes past the options' groups until the scene's script gives the player an
--- `OutputAudioMixerGroup`, as the intro sends it to the music's.
function scenes.video(options)
    return item(options, { class = "SceneItemVideo" }, {
        {
            class = "TheoraVideoPlayer",
            videoKey = options.video or error("a video item needs its video", 2),
            size = { options.width, options.height },
            fitToTransform = true,
            preserveAspect = options.preserve_aspect ~= false,
            disableSound = options.sound == false,
            looping = options.looping,
        },
    })
end

scenes.canvas = nodes.widget("camera sorting_layer order", { name = "Canvas", camera = "_sceneUICamera" },
    function(options)
        local main = { class = "Canvas", sortingLayer = options.sorting_layer or "UI", sortingOrder = options.order }
        local setup = { class = "CanvasCameraSetup", forceScreenSpace = true, cameraName = options.camera }
        options.layer = scenes.layer_of(options.camera)
        return nodes.make(options, { main = main, components = { main, { class = "CanvasScaler" }, setup } })
    end)

local function name_sprite_groups(node, group)
    local sprite = nodes.component(node, "OrvelSprite")
    if sprite and not sprite.groupName then
        sprite.groupName = group
    end
    for _, child in ipairs(node.children or {}) do
        name_sprite_groups(child, group)
    end
end

local function has_background(children)
    for _, child in ipairs(children) do
        if child.name == "background" and nodes.component(child, "SortingOrderProvider") then
            return true
        end
    end
    return false
end

--- The root of the scene `name`, which must be its file's name. Options: `class` and `fields` of its scene component,
--- `components`, and `art = true` when it has sprites in art/scenes/NAME (its sounds are then loaded too). Unless it
--- has an item "background", its size is `width` by `height`, by default the screen's, and it cannot be zoomed.
--- Widgets' sprites are loaded by `kit.with_resources(scene)`.
function scenes.root(options)
    local children = nodes.flatten(options)
    local main = { class = options.class or "LocationScene" }
    if not has_background(children) then
        main.maxSceneScale = 1
        local width, height = options.width or scenes.WIDTH, options.height or scenes.HEIGHT
        table.insert(children, 1, scenes.rect { name = "background", width = width, height = height })
    end
    local root = {
        name = options.name or error("a scene needs its name", 2),
        components = nodes.flatten({
            { class = "ScenesManagerHelperBegin" },
            nodes.merge(main, options.fields or {}),
            { class = "SceneResLoader", groupName = options.art and options.name or "" },
            { class = "LayoutPositionSetter" },
            options.components,
            { class = "ScenesManagerHelperEnd" },
        }),
        children = children,
    }
    name_sprite_groups(root, options.name)
    return root
end

return scenes
