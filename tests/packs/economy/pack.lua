return {
    include = { "art/ui/common", "art/particles/Particles", "audio/preload", "scripts/lootboxes", "scripts/offers" },
}
