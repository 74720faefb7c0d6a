//! name Orvel/Sprites/Sprites Base
//! tag SupportedEffects BlendMode, ColorOverlay, Glow, Grayscale, HSXA, Highlight, Tile
#include "effects.inc"
