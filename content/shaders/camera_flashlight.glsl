//! name Orvel/Camera/Flashlight
// The picture inside a circle, black outside it with a narrow soft rim. "_Center" is in picture space (0 to 1 on
// each axis) and "_Radius" in picture heights, so the circle stays round on any screen.
//! unpaged *
//! default _Center 0.5 0.5 0 0
//! default _Radius 1
uniform vec4 _Center;
uniform float _Radius;

vec4 Shade()
{
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 offset = (vUv - _Center.xy) * vec2(size.x / size.y, 1.0);
    float rim = 0.01;
    float light = 1.0 - smoothstep(_Radius - rim, _Radius, length(offset));
    vec4 color = SampleMain(vUv);
    return vec4(color.rgb * light, 1.0);
}
