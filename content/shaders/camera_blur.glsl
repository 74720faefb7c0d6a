//! name Orvel/Camera/Blur
// The mean of four taps around each pixel, at the offsets that the four-tap copy hands over in UV units.
//! unpaged *
uniform vec4 _MultiTap01;
uniform vec4 _MultiTap23;

vec4 Shade()
{
    return 0.25 * (SampleMain(vUv + _MultiTap01.xy) + SampleMain(vUv + _MultiTap01.zw) +
                   SampleMain(vUv + _MultiTap23.xy) + SampleMain(vUv + _MultiTap23.zw));
}
