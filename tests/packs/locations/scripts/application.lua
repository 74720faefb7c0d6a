local trace = require("trace")

trace("app", "StartScenesLoading OnChapterLoaded")

function extern_FinishScenesLoading(seconds)
    assert(seconds > 0)
    print("trace: app.FinishScenesLoading")
end
