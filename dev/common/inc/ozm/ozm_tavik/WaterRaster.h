#pragma once

#include <ozm_tavik/FaceType.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavik {

class CubeRaster;

// The pixel copy of one cube face that water is drawn from (one host-order
// ARGB word per pixel, row after row), and the destination of the slice
// texture being written: its locked bits and their pitch in bytes.
class FaceRaster {
public:
    // Sizes the copy for a face of width × height cut into sliceColumns ×
    // sliceRows slices; the pixels start black. False, and a cleared raster,
    // when a size or a slicing is zero.
    bool Set(CubeRaster* cube, FaceType type, uint32_t width, uint32_t height, uint32_t sliceColumns,
             uint32_t sliceRows);
    // Frees the copy and zeroes the sizes.
    void Clear();

    uint32_t* Pixels() { return m_Pixels.data(); }
    const uint32_t* Pixels() const { return m_Pixels.data(); }
    uint32_t* Row(uint32_t y) { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }
    const uint32_t* Row(uint32_t y) const { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }

    // The slice texture being written while a slice is drawn or marked.
    void SetDestination(uint8_t* bits, uint32_t pitch)
    {
        m_DestinationBits = bits;
        m_DestinationPitch = pitch;
    }
    uint8_t* DestinationBits() const { return m_DestinationBits; }
    uint32_t DestinationPitch() const { return m_DestinationPitch; }
    uint32_t* DestinationRow(uint32_t y) const
    {
        return reinterpret_cast<uint32_t*>(m_DestinationBits + static_cast<size_t>(y) * m_DestinationPitch);
    }

    CubeRaster* Cube() const { return m_Cube; }
    FaceType Type() const { return m_Type; }
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    uint32_t SliceWidth() const { return m_SliceWidth; }
    uint32_t SliceHeight() const { return m_SliceHeight; }
    bool IsEmpty() const { return m_Pixels.empty(); }

private:
    uint8_t* m_DestinationBits = nullptr;
    uint32_t m_DestinationPitch = 0;
    std::vector<uint32_t> m_Pixels;
    CubeRaster* m_Cube = nullptr;
    FaceType m_Type = FACE_BACK;
    uint32_t m_SliceWidth = 0;
    uint32_t m_SliceHeight = 0;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

// One face raster per face type.
class CubeRaster {
public:
    FaceRaster& GetFace(FaceType type) { return m_Faces[type < kFaceTypeCount ? static_cast<uint32_t>(type) : 0u]; }
    const FaceRaster& GetFace(FaceType type) const
    {
        return m_Faces[type < kFaceTypeCount ? static_cast<uint32_t>(type) : 0u];
    }
    void Clear()
    {
        for (FaceRaster& face : m_Faces)
            face.Clear();
    }

private:
    FaceRaster m_Faces[kFaceTypeCount];
};

} // namespace tavik
