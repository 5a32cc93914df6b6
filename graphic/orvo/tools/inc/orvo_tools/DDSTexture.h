#pragma once

#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_tools {

// Flat DDS textures of nine layouts (DXT1, DXT3, DXT5 and six uncompressed
// ones), copied level by level into a new texture with the default access.
// Null for any other file, for sizes of 0 or above 65,535, for level counts
// beyond the full chain or 15, for data shorter than their levels, and when
// the texture could not be made in the file's format.
orvo::Texture* LoadDDSTextureFromFile(const char* path);
orvo::Texture* LoadDDSTextureFromMemory(uint32_t size, const uint8_t* data);

} // namespace orvo_tools
