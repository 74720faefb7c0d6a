-- The icons of the villagers who bring orders. The sprite of the Nth is "board:customer_N".
return {
    "woman-farmer-medium-light-skin-tone",
    "man-cook-light-skin-tone",
    "old-woman-light-skin-tone",
    "man-mechanic-medium-dark-skin-tone",
    "woman-artist-medium-skin-tone",
    "old-man-medium-light-skin-tone",
    "woman-cook-dark-skin-tone",
    "man-farmer-medium-skin-tone",
}
