-- Queues no scene, and hands over to the next chapter from its own update.
local chapters = import("OrvelEngine.Container").Get("OrvelEngine.Chapters.IChaptersManager")

function extern_OnUpdate()
    chapters:LoadChapter("village")
    print("trace: empty.HandedOver")
end
