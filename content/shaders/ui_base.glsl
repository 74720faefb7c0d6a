//! name Orvel/UI/UI Base
//! tag SupportedEffects BlendMode, ColorOverlay, Glow, Grayscale, HSXA, Highlight, Tile, SoftMask
#include "effects.inc"
