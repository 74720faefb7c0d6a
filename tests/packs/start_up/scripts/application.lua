local function report(hook)
    return function(...)
        local words = { "hook", hook }
        for index, value in ipairs({ ... }) do
            words[index + 2] = tostring(value)
        end
        print(table.concat(words, " "))
    end
end

extern_OnAppVersionChanged = report("OnAppVersionChanged")
extern_OnInit = report("OnInit")
extern_OnAppVersionChangedAfterInit = report("OnAppVersionChangedAfterInit")
extern_OnGameInitialized = report("OnGameInitialized")
extern_OnApplicationPause = report("OnApplicationPause")
extern_OnDestroy = report("OnDestroy")

Frames = 0

function extern_OnUpdate()
    Frames = Frames + 1
end
