-- The merge tournament's score window: the gift box at the end of the waypoints' bar, and the final place's laurels.
return {
    waypoint_gift = { icon = "wrapped-gift", size = 104, outline = 3 },
    place_laurel = { icon = "trophy", size = 120, outline = 3 },
}
