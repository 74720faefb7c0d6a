return { name = "no_end", components = { { class = "ScenesManagerHelperBegin" }, { class = "SceneBase" } } }
