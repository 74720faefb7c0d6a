return { name = "no_begin", components = { { class = "SceneBase" } } }
