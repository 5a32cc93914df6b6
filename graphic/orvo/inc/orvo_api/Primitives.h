#pragma once

#include <orvo/Array.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/SkinningParameters.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_api {

// The back end's draw objects of the editable primitives. Each compiles the
// arrays it is given (taking references to them) and draws from their device
// buffers. Declared once for every back end; the constructors of the
// vertex-array ones are shared (orvo/geometry/PrimitiveArrays.cpp), each back
// end defines the draws and the hooks where it differs.

// What the vertex-array draw objects share: the arrays they hold and the
// skinning streams.
class PrimitiveArrays : public orvo::PrimitiveInterface {
public:
    static constexpr uint32_t kTexCoordSets = 8;

    ~PrimitiveArrays() override;

    // The lines of the object a draw reads, the back end's data, and the held
    // arrays' back-end data and streams.
    void AddDrawReads(orvo::ReplayReads& reads) const override;

    struct Body; // the back end's own data of the draw object, if any

protected:
    PrimitiveArrays(orvo::ArrayVertexPos* positions, orvo::ArrayVertexNormal* normals,
                    orvo::ArrayVertexColor* emitted, orvo::ArrayVertexColor* diffuse,
                    orvo::ArrayVertexTexCoord* const* texCoords, orvo::SkinningParameters* skinning,
                    orvo::ArrayVertexBlendingWeight* weights, orvo::ArrayVertexBlendingIndex* indices);

    // Runs once the arrays are held: the back end makes its own data (the
    // body) and derives what it needs from the arrays. Defined by each back end.
    void ArraysHeld();
    // Adds the memory a draw reads of the back end's own data (the body), the
    // arrays' part aside. Defined by each back end.
    void AddBodyReads(orvo::ReplayReads& reads) const;
    // Skins the held positions and normals with the current skinning
    // palette into the back end's own streams, for a back end that skins on
    // the processor (and defines it).
    void ComputeSkinning();

    oxa::RefPtr<orvo::ArrayVertexPos> m_positions;
    oxa::RefPtr<orvo::ArrayVertexNormal> m_normals;
    oxa::RefPtr<orvo::ArrayVertexColor> m_emitted;
    oxa::RefPtr<orvo::ArrayVertexColor> m_diffuse;
    oxa::RefPtr<orvo::ArrayVertexTexCoord> m_texCoords[kTexCoordSets];
    oxa::RefPtr<orvo::SkinningParameters> m_skinning;
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> m_weights;
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> m_indices;
    Body* m_body = nullptr;
};

// Draws index count / 3 independent triangles.
class IndexedTriangleList : public PrimitiveArrays {
public:
    IndexedTriangleList(uint32_t indexCount, uint32_t vertexCount, orvo::ArrayVertexIndex* indices,
                        orvo::ArrayVertexPos* positions, orvo::ArrayVertexNormal* normals,
                        orvo::ArrayVertexColor* emitted, orvo::ArrayVertexColor* diffuse,
                        orvo::ArrayVertexTexCoord* const* texCoords, orvo::SkinningParameters* skinning,
                        orvo::ArrayVertexBlendingWeight* weights, orvo::ArrayVertexBlendingIndex* blendingIndices);
    void Render(bool setStreams, bool restoreStates) override;
    // The arrays' and the indices' back-end data.
    void AddDrawReads(orvo::ReplayReads& reads) const override;

protected:
    uint32_t m_indexCount;
    uint32_t m_vertexCount;
    oxa::RefPtr<orvo::ArrayVertexIndex> m_indexArray;

private:
    // Runs at the end of the constructor, once the index array is held as
    // well. Defined by each back end, like the other draw objects' hooks of
    // the same name.
    void Created();
};

// Draws index count - 2 triangles as one strip.
class IndexedTriangleStrip : public IndexedTriangleList {
public:
    using IndexedTriangleList::IndexedTriangleList;
    void Render(bool setStreams, bool restoreStates) override;
};

// Draws vertex count / 2 lines.
class LineList : public PrimitiveArrays {
public:
    LineList(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
             orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* const* texCoords,
             orvo::SkinningParameters* skinning, orvo::ArrayVertexBlendingWeight* weights,
             orvo::ArrayVertexBlendingIndex* indices);
    void Render(bool setStreams, bool restoreStates) override;

private:
    void Created();

    uint32_t m_vertexCount;
};

// Draws one point per position at a common size.
class PointList : public PrimitiveArrays {
public:
    PointList(uint32_t pointCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
              orvo::ArrayVertexColor* diffuse, orvo::SkinningParameters* skinning,
              orvo::ArrayVertexBlendingWeight* weights, orvo::ArrayVertexBlendingIndex* indices, float pointSize);
    void Render(bool setStreams, bool restoreStates) override;

private:
    void Created();

    uint32_t m_pointCount;
    float m_pointSize;
};

} // namespace orvo_api

namespace orvo {
class ArraySpriteInfo;
}

namespace orvo_api {

// Rebuilds camera-facing sprites at each update, growing its buffers as needed.
class SpriteList : public orvo::PrimitiveInterface {
public:
    SpriteList();
    void Update(uint32_t spriteCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                orvo::ArrayVertexColor* diffuse, orvo::ArraySpriteInfo* spriteInfo, float width, float height,
                bool rotation, const bool* texCoordEnabled, uint32_t sortMode, bool cylindricalBillboarding);
    void SetSortMode(uint32_t mode);
    uint32_t GetSortMode() const { return m_sortMode; }
    void Render(bool setStreams, bool restoreStates) override;

    ~SpriteList() override;

    struct Body; // the back end's own data of the draw object, if any

private:
    uint32_t m_spriteCount = 0;
    uint32_t m_sortMode = 1;
    Body* m_body = nullptr;
};

// Each pair of positions becomes the rectangle they span at z = 0.
class SpriteList2D : public PrimitiveArrays {
public:
    SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                 orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* texCoords);
    void Render(bool setStreams, bool restoreStates) override;

private:
    uint32_t m_vertexCount;
};

} // namespace orvo_api
