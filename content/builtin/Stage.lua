-- What content scenes need of the first scene: the cameras, and the templates of the shared particle effects.
local kit = require("kit")
local scenes = require("kit.scenes")

local SHADERS = {
    flashlight = "Orvel/Camera/Flashlight",
    grayscale = "Orvel/Camera/Grayscale",
    blur = "Orvel/Camera/Blur",
}

-- The full-screen effects of a camera; scripts reach them by the camera's name, and each starts switched off. None is
-- prepared at every start: each is shown only now and then, and is prepared by what is about to show it, the intro's
-- iris as the intro loads, the grey of a finished area as the main screen that announces it loads, and the blur as the
-- restoration that it lies behind gets ready; a while after each was last shown, its compiled shaders go.
local EFFECTS = {
    [scenes.MAIN_CAMERA] = {
        {
            class = "FlashlightEffect", flashlightShader = SHADERS.flashlight, position = { 0.5, 0.5 }, radius = 1,
            preparesAhead = false,
        },
        { class = "GrayscaleEffect", grayscaleShader = SHADERS.grayscale, preparesAhead = false },
        { class = "BlurEffect", blurShader = SHADERS.blur, preparesAhead = false },
    },
    -- Screens such as the main one lie wholly on the scene UI, so it greys and blurs with the scene.
    _sceneUICamera = {
        { class = "GrayscaleEffect", grayscaleShader = SHADERS.grayscale, preparesAhead = false },
        { class = "BlurEffect", blurShader = SHADERS.blur, preparesAhead = false },
    },
}

local function cameras()
    local manager = { class = "CameraManager", cameras = {} }
    local children = {}
    for depth, camera in ipairs(scenes.cameras) do
        local main = camera.name == scenes.MAIN_CAMERA
        manager.cameras[depth] = camera.name
        children[depth] = {
            name = camera.name,
            tag = main and "MainCamera" or nil,
            position = { scenes.WIDTH / 2, scenes.HEIGHT / 2 },
            components = { {
                class = "Camera",
                depth = depth,
                orthographicSize = scenes.HEIGHT / 2,
                cullingMask = 1 << camera.layer,
                clear = main and "SolidColor" or "Nothing",
                backgroundColor = "#fffaf0",
            } },
        }
        local effects = EFFECTS[camera.name]
        if effects then
            local components = children[depth].components
            for _, effect in ipairs(effects) do
                components[#components + 1] = effect
            end
            components[#components + 1] = { class = "CameraEffects" }
        end
    end
    return { name = "Cameras", components = { manager }, children = children }
end

local effects = kit.effects.all { play = true, renderer = { sortingLayer = "OverUI" } }

return {
    name = "Stage",
    children = {
        cameras(),
        {
            name = "Particles",
            components = { { class = "ParticlesManager", templatesContainer = { itemTemplateList = effects } } },
        },
    },
}
