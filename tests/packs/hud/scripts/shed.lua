function extern_IsAutoDestroy()
    return false
end
