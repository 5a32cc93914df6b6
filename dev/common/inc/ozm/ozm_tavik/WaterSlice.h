#pragma once

#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/WaterRLERegion.h>

#include <base/DescArg.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class Frustum;
class Serializer;
} // namespace oxa

namespace orvo {
class Texture;
}

namespace tavik {

class FacePoint;
class FacePointHolder;
class FaceRaster;
class OffsetProvider;
class TextureBox;
class WaterFace;
class WaterMaskReader;

// One texture of a face at one slicing row and column, with the water
// regions that lie in it. It draws into its destination (the dynamic texture
// of the slice) from the face raster, which it fills once from its source
// (the slice's picture).
class WaterSlice {
public:
    using RegionList = std::vector<std::unique_ptr<WaterRLERegion>>;
    static constexpr uint32_t kMaxCellsPerSide = 4;

    WaterSlice();
    ~WaterSlice();
    WaterSlice(const WaterSlice&) = delete;
    WaterSlice& operator=(const WaterSlice&) = delete;

    bool IsUsed() const { return m_Used; }
    uint32_t SliceRow() const { return m_SliceRow; }
    uint32_t SliceCol() const { return m_SliceColumn; }
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    uint32_t RegionSize() const { return m_RegionSize; }
    uint32_t CellsPerSide() const { return m_CellsPerSide; }
    bool IsCellEmpty(uint32_t row, uint32_t column) const { return m_EmptyCells[row][column] != 0; }
    void SetSliceCoords(uint32_t row, uint32_t column)
    {
        m_SliceRow = row;
        m_SliceColumn = column;
    }
    void SetSize(uint32_t width, uint32_t height)
    {
        m_Width = width;
        m_Height = height;
    }
    FaceType GetFaceType() const { return m_FaceType; }
    WaterFace* GetOwner() const { return m_Owner; }
    void SetOwner(WaterFace* owner) { m_Owner = owner; }

    // Writes the slice (reading goes through the face, which checks it).
    void Serialize(oxa::Serializer& serializer);
    // Reads one slice of the face that `reader` stands at.
    void Read(WaterMaskReader& reader);
    bool CompileFromRasterData(const uint8_t* bytes, uint32_t width, uint32_t height, uint32_t stride,
                               uint32_t regionSize);

    // Prepares the slice for drawing: its region size and cells, and the
    // corner points of the slice and of its regions.
    void Init(FacePointHolder* holder, uint32_t faceHeight, FaceRaster* raster, FaceType type);
    bool IsVisible(const oxa::Frustum& frustum) const;
    // Redraws the destination: visible regions through the provider, the
    // rest copied from the face raster. Nothing without a destination.
    void Draw(OffsetProvider* provider, FaceRaster* raster, const oxa::Frustum& frustum);
    void Mark(uint8_t value);
    void AssignReflectionTransparency(bool bottom, FaceRaster* raster, float edge, float horizon);
    void Bilerp(bool bilerp);
    bool Bilerp() const { return m_Bilerp; }

    // The pictures of the slice: the source that fills the face raster and
    // the dynamic texture drawn into.
    void SetSourceTexture(orvo::Texture* texture);
    void SetDestinationTexture(orvo::Texture* texture);
    orvo::Texture* GetSourceTexture() const;
    orvo::Texture* GetDestinationTexture() const;
    // Copies the slice's rows of the face raster into `texture`.
    void OnTextureUpdate(orvo::Texture* texture);
    // Copies the source into the face raster (then, when asked, the sources
    // of the neighbouring slices across the face's and the cube's edges).
    void CopyToRaster(bool withNeighbours);
    void CopyNeighborSlices();
    bool IsRasterPending() const { return m_RasterPending; }
    bool AreNeighboursCopied() const { return m_NeighboursCopied; }
    // The texture box whose slice this is: drawing then takes the slice's
    // dynamic texture from it and hands it to the slice's material.
    void SetCube(TextureBox* cube) { m_Cube = cube; }
    TextureBox* GetCube() const { return m_Cube; }
    // Makes the dynamic texture of the slice in the texture box, draws into
    // it and gives it to the slice's material; nothing without a cube.
    void AllocDynamicSlice();
    bool IsUpdateSlotConnected() const { return m_UpdateSlot.IsConnected(); }
    // Gives the slice's material its static texture back and frees the
    // dynamic one, then forgets both textures and the raster copy.
    void DeInit();
    // The box is being destroyed, its dynamic slice with it: forgets the box
    // and both textures without a call into it.
    void ForgetCube();

    RegionList::const_iterator RegionBegin() const { return m_Regions.begin(); }
    RegionList::const_iterator RegionEnd() const { return m_Regions.end(); }
    size_t RegionCount() const { return m_Regions.size(); }
    const std::vector<FacePoint*>& GetCornerPoints() const { return m_Corners; }

private:
    void ApplyPendingTransparency();

    bool m_Used = false;
    uint32_t m_SliceRow = 0;
    uint32_t m_SliceColumn = 0;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_RegionSize = 0;
    RegionList m_Regions;
    oxa::RefPtr<orvo::Texture> m_Destination;
    oxa::RefPtr<orvo::Texture> m_Source;
    bool m_RasterPending = true;
    bool m_NeighboursCopied = false;
    std::vector<FacePoint*> m_Corners;
    FaceRaster* m_Raster = nullptr;
    FaceType m_FaceType = FACE_BACK;
    bool m_Bilerp = false;
    bool m_PendingTransparency = false;
    bool m_PendingBottom = false;
    float m_PendingEdge = 0.0f;
    float m_PendingHorizon = 0.0f;
    WaterFace* m_Owner = nullptr;
    TextureBox* m_Cube = nullptr;
    oxa::DescArg1<void, orvo::Texture*>::FunctionMember<WaterSlice> m_UpdateSlot;
    uint8_t m_EmptyCells[kMaxCellsPerSide][kMaxCellsPerSide] = {};
    uint8_t m_CellsPerSide = 0;
};

} // namespace tavik
