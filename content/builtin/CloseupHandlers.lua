-- What surrounds a close-up: a frame over a shade, or nothing at all. The first scene holds both.
local kit = require("kit")
local nodes = require("kit.nodes")
local scenes = require("kit.scenes")

-- Uneven, because the panel's sprite includes its shadow.
local FRAME_MARGIN = { left = -38, right = -38, top = -30, bottom = -46 }

--- A canvas that lies in the close-up's world, under its scene.
local function world_canvas(name, children)
    local setup = { class = "CanvasCameraSetup", cameraName = "_closeupCamera" }
    return kit.node { name = name, components = { { class = "Canvas", mode = "World" }, setup }, children }
end

local function blocker()
    return kit.node { name = "Blocker", raycast = true, components = { { class = "RaycastBarrier" } } }
end

local function closeup_handler(name, fields, children)
    return {
        name = name,
        layer = scenes.layer_of("_closeupCamera"),
        components = { nodes.merge({ class = name, blockerCollider = "Blocker" }, fields) },
        children = children,
    }
end

local function frame_handler()
    local fields = { frame = "Frame", backCloseButton = "Shade", closeButton = "CloseButton" }
    return closeup_handler("FrameCloseupHandler", fields, {
        scenes.canvas {
            name = "Behind", camera = "_closeupCamera", sorting_layer = "Default", order = -1,
            kit.dimmer { name = "Shade", components = { { class = "Button", transition = "None" } } },
        },
        world_canvas("Around", {
            kit.node {
                name = "Frame",
                kit.panel { stretch = FRAME_MARGIN },
                kit.close_button {
                    anchor = "top_right", x = 56, y = 56,
                    components = { { class = "Canvas", overrideSorting = true, sortingLayer = "OverUI" } },
                },
            },
            blocker(),
        }),
    })
end

return {
    name = "CloseupHandlers",
    children = {
        -- The first one to register is the default.
        frame_handler(),
        closeup_handler("FullScreenCloseupHandler", {}, { world_canvas("Behind", { blocker() }) }),
    },
}
