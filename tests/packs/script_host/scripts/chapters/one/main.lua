assert(not pcall(dofile, "deep/failing.lua"))
Found = dofile("deep/inner.lua") .. dofile("/chapters/one/place.lua") .. dofile("place.lua")

function extern_Include(path)
    return dofile(path)
end

function extern_Reload(path)
    return reloadfile(path)
end
