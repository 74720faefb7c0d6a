local ring = {
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><circle cx="12" cy="12" r="12"/></svg>',
}

return { bubble_timer = ring, bubble_timer_back = ring, emitter_timer = ring, emitter_timer_back = ring }
