/*
 * Holds one face's pixels as a single packed 32-bit raster, together with the slice sizes that
 * follow from its slicing.
 */
#include <ozm_tavik/WaterRaster.h>

namespace tavik {

bool FaceRaster::Set(CubeRaster* cube, FaceType type, uint32_t width, uint32_t height, uint32_t sliceColumns,
                     uint32_t sliceRows)
{
    Clear();
    if (width == 0 || height == 0 || sliceColumns == 0 || sliceRows == 0)
        return false;
    m_Cube = cube;
    m_Type = type;
    m_Width = width;
    m_Height = height;
    m_SliceWidth = width / sliceColumns;
    m_SliceHeight = height / sliceRows;
    m_Pixels.assign(static_cast<size_t>(width) * height, 0u);
    return true;
}

void FaceRaster::Clear()
{
    // Swapping with an empty vector gives the memory back, which clear() alone is not bound to do.
    std::vector<uint32_t>().swap(m_Pixels);
    m_DestinationBits = nullptr;
    m_DestinationPitch = 0;
    m_SliceWidth = 0;
    m_SliceHeight = 0;
    m_Width = 0;
    m_Height = 0;
}

} // namespace tavik
