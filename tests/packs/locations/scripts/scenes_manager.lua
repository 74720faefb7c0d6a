MaxScenesInMemory = 2

function extern_IsAutoDestroy(name)
    return name ~= "garden" and name ~= "ui_windows"
end

function extern_GetLoadingScreenType(name)
    return name == "attic" and 1 or nil
end

function extern_IsFade(name)
    return name ~= "cellar"
end
