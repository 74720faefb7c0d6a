//! name Orvel/Custom/ScreenColor

vec4 Shade()
{
    return vColor;
}
