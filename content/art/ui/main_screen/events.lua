-- The tiles of the timed events on the home screen's right column, and those of the events panel on its left.
return {
    event_merge1_tile = { icon = "tent", size = 92 },
    event_merge2_tile = { icon = "house-with-garden", size = 92 },
    event_merge3_tile = { icon = "snowman", size = 92 },
    event_pass_tile = { icon = "crown", size = 92 },
    video_tile = { icon = "clapper-board", size = 92 },
    update_tile = { icon = "sparkles", size = 92 },
}
