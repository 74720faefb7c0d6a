-- The collections screen. `this` is the scene.
local Container = import("OrvelEngine.Container")

function extern_OnInit()
    this.Node:FindDescendant("Back"):GetComponent("OrvelButton").OnClick:AddListener(function()
        Container.Get("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
    end)
end
