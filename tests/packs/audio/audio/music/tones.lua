-- Long enough to be streamed, and far enough apart to be measured separately in one mix.
return {
    low = { { wave = "sine", from = 400, to = 400, length = 12 } },
    high = { { wave = "sine", from = 1200, to = 1200, length = 12 } },
}
