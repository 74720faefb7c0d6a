//! name Orvel/Video/Theora Base
//! tag SupportedEffects BlendMode, ColorOverlay, Glow, Grayscale, HSXA, Highlight, Tile, SoftMask
//! unpaged *
// Video frames: straight colour, or under CONVERT_ON the decoder's Y, Cb and Cr in R, G and B.

vec4 SampleVideo(vec2 uv)
{
    vec4 texel = texture(_MainTex, uv);
#if defined(CONVERT_ON)
    float y = 1.164383 * (texel.r - 0.0627451);
    float cb = texel.g - 0.5019608;
    float cr = texel.b - 0.5019608;
    vec3 rgb = clamp(vec3(y + 1.596027 * cr, y - 0.391762 * cb - 0.812968 * cr, y + 2.017232 * cb), 0.0, 1.0);
    texel.rgb = rgb;
#endif
    return vec4(texel.rgb * texel.a, texel.a);
}

#define SampleMain SampleVideo
#include "effects.inc"
