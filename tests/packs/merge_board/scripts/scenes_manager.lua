function extern_IsFade()
    return false
end
