return { include = { "art/ui/common", "art/particles/Particles", "audio/preload" } }
