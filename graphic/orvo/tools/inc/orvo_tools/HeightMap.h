#pragma once

#include <orvo/Texture.h>

namespace orvo_tools {

// Derive bump textures from a height-map texture, level by level, through
// the image library's converters. Levels the destination lacks, and the
// parts of a level beyond the destination's size, are left out.
void ConvertHeightMapIntoNormalMap(orvo::Texture* heightMap, orvo::Texture* normalMap, float scale);
void ConvertHeightMapIntoDuDvBumpMap(orvo::Texture* heightMap, orvo::Texture* bumpMap);

} // namespace orvo_tools
