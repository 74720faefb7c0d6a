function extern_OnInit()
    import("OrvelEngine.Actions.Worker").Initialize()
end

function extern_OnGameInitialized()
    return true
end
