MaxScenesInMemory = 4

function extern_IsAutoDestroy()
    return false
end

function extern_IsFade()
    return false
end
