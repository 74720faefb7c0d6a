MaxScenesInMemory = 2

function extern_IsAutoDestroy(name)
    return name ~= "garden"
end

function extern_GetLoadingScreenType(name)
    return name == "attic" and 1 or nil
end

function extern_IsFade(name)
    return name ~= "cellar"
end
