#pragma once

#include <vector>

#include "tools/content_builder/art/sprite_renderer.h"
#include "tools/content_builder/output/archive.h"

namespace Content
{

/// The textures and sprite lists of a group whose sprites share as few atlases as will hold them.
Entries PackAtlases(const std::vector<Sprite>& sprites, const Cache& cache);

/// The textures and sprite lists of a group whose sprites are loaded one by one.
Entries PackSingleSprites(const std::vector<Sprite>& sprites);

/// The group's borders file and layout list, as far as its sprites have borders and positions.
/// Adds beside each picture of double-density art the halved copy that a lower display reads in its place, as
/// "name.half.png", where the picture can be halved.
void AddHalvedCopies(Entries& textures, const Cache& cache);

Entries DescribeSprites(const std::vector<Sprite>& sprites);

} // namespace Content
