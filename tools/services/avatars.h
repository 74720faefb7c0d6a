#pragma once

#include <string>

namespace Services
{

inline constexpr int avatarCount = 8;

/// One of the eight avatar pictures, as JPEG bytes of 256 by 256 pixels.
const std::string& AvatarJpeg(int index);

} // namespace Services
