/*
 * Walks the mip levels that two textures have in common and hands the raw pixel addresses of each
 * to a conversion routine of gfx_tools. The two public functions differ in that routine: they read
 * the pixel formats, capture them in a lambda and leave the opening, sizing and address lookup to
 * ConvertLevels.
 */
#include <orvo_tools/HeightMap.h>

#include <loaders/HeightMap.h>

#include <algorithm>

namespace orvo_tools {

namespace {

template <typename Converter>
void ConvertLevels(orvo::Texture* heightMap, orvo::Texture* destination, Converter convert)
{
    // One texture cannot be both sides: it would be opened twice and overwritten while it is being
    // read.
    if (!heightMap || !destination || heightMap == destination)
        return;
    // Levels past the shorter chain stay untouched: with 9 levels in the height map and 5 in the
    // destination, levels 0 to 4 are converted.
    const uint32_t levels = std::min(heightMap->GetNumberOfLOD(), destination->GetNumberOfLOD());
    heightMap->ModifyBegin(false);
    destination->ModifyBegin(false);
    for (uint32_t level = 0; level < levels; ++level) {
        const auto lod = static_cast<uint8_t>(level);
        uint16_t w = 0, h = 0, d = 0, dw = 0, dh = 0, dd = 0;
        heightMap->GetTextureDimensions(w, h, d, lod);
        destination->GetTextureDimensions(dw, dh, dd, lod);
        uint8_t* source = nullptr;
        uint8_t* target = nullptr;
        uint32_t sourcePitch = 0, targetPitch = 0, slicePitch = 0;
        heightMap->GetImageLODAddress(lod, source, sourcePitch, slicePitch);
        destination->GetImageLODAddress(lod, target, targetPitch, slicePitch);
        // A level lacking an address on either side is skipped. Nothing is scaled: a 256 x 128
        // source and a 128 x 128 target give the converter 128 x 128.
        if (source && target)
            convert(std::min(w, dw), std::min(h, dh), source, sourcePitch, target, targetPitch);
    }
    destination->ModifyEnd();
    heightMap->ModifyEnd();
}

} // namespace

void ConvertHeightMapIntoNormalMap(orvo::Texture* heightMap, orvo::Texture* normalMap, float scale)
{
    // Needed although ConvertLevels checks too, because the formats are read before it is called.
    if (!heightMap || !normalMap)
        return;
    const auto sourceFormat = heightMap->GetPixelFormat();
    const auto targetFormat = normalMap->GetPixelFormat();
    ConvertLevels(heightMap, normalMap,
                  [&](uint32_t w, uint32_t h, uint8_t* source, uint32_t sourcePitch, uint8_t* target,
                      uint32_t targetPitch) {
                      gfx_tools::ConvertHeightMapIntoNormalMap(w, h, source, sourceFormat, sourcePitch, target,
                                                               targetFormat, targetPitch, scale);
                  });
}

void ConvertHeightMapIntoDuDvBumpMap(orvo::Texture* heightMap, orvo::Texture* bumpMap)
{
    if (!heightMap || !bumpMap)
        return;
    const auto sourceFormat = heightMap->GetPixelFormat();
    const auto targetFormat = bumpMap->GetPixelFormat();
    ConvertLevels(heightMap, bumpMap,
                  [&](uint32_t w, uint32_t h, uint8_t* source, uint32_t sourcePitch, uint8_t* target,
                      uint32_t targetPitch) {
                      gfx_tools::ConvertHeightMapIntoDuDvBumpMap(w, h, source, sourceFormat, sourcePitch, target,
                                                                 targetFormat, targetPitch);
                  });
}

} // namespace orvo_tools
