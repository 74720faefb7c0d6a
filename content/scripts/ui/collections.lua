-- The collections screen. `this` is the scene.
local Container = import("OrvelEngine.Container")

function extern_OnInit()
    this.Node:FindDescendant("Back"):GetComponent("OrvelButton").OnClick:AddListener(function()
        Container.Get("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
    end)
    -- A collection's window, the second largest, is decoded while the screen loads, so that the first tap on an icon
    -- only builds it.
    Container.Get("OrvelEngine.Windows.IWindowsManager"):PrepareWindow("WinCollection")
end
