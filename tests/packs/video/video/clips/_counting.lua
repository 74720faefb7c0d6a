-- Frame n of a counting video is grey n × 12, so that a test can tell which of the first 21 frames is shown.
return function(options)
    options.frame = function(time)
        local grey = math.floor(time * options.fps + 0.5) * 12
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">'
            .. '<rect width="16" height="16" fill="rgb(%d,%d,%d)"/></svg>'):format(grey, grey, grey)
    end
    return options
end
