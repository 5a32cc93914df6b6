// The back ends' draw objects hold their arrays the same way on every back
// end, so the constructors live here once. Each back end defines the draws
// and the hooks where it differs: what it derives once the arrays are held
// (ArraysHeld) and once a draw object is made (Created).

#include <orvo_api/Array.h>
#include <orvo_api/Primitives.h>

#include <orvo/Command.h>

namespace orvo_api {

namespace {

// Compiles the array, so that its back-end copy is current, and holds it.
template <class A>
void Hold(oxa::RefPtr<A>& held, A* array)
{
    held = array;
    if (array)
        array->Compile();
}

// What a draw reads of a held array's back-end data.
template <class A>
void AddArrayReads(orvo::ReplayReads& reads, const oxa::RefPtr<A>& array)
{
    if (array && array->GetImplementation())
        array->GetImplementation()->AddDrawReads(reads);
}

} // namespace

void PrimitiveArrays::AddDrawReads(orvo::ReplayReads& reads) const
{
    // A draw reads the object's first line and its body; the held arrays'
    // references only when it skins.
    reads.Add(this);
    reads.Add(&m_body, sizeof(m_body));
    AddBodyReads(reads);
    AddArrayReads(reads, m_positions);
    AddArrayReads(reads, m_normals);
    AddArrayReads(reads, m_diffuse ? m_diffuse : m_emitted);
    for (const oxa::RefPtr<orvo::ArrayVertexTexCoord>& set : m_texCoords)
        AddArrayReads(reads, set);
}

void IndexedTriangleList::AddDrawReads(orvo::ReplayReads& reads) const
{
    PrimitiveArrays::AddDrawReads(reads);
    reads.Add(&m_indexArray, sizeof(m_indexArray) + sizeof(m_indexCount));
    AddArrayReads(reads, m_indexArray);
}

PrimitiveArrays::PrimitiveArrays(orvo::ArrayVertexPos* positions, orvo::ArrayVertexNormal* normals,
                                 orvo::ArrayVertexColor* emitted, orvo::ArrayVertexColor* diffuse,
                                 orvo::ArrayVertexTexCoord* const* texCoords, orvo::SkinningParameters* skinning,
                                 orvo::ArrayVertexBlendingWeight* weights, orvo::ArrayVertexBlendingIndex* indices)
    : orvo::PrimitiveInterface(true), m_skinning(skinning)
{
    Hold(m_positions, positions);
    Hold(m_normals, normals);
    Hold(m_emitted, emitted);
    Hold(m_diffuse, diffuse);
    for (uint32_t set = 0; set < kTexCoordSets; ++set)
        Hold(m_texCoords[set], texCoords ? texCoords[set] : nullptr);
    Hold(m_indices, indices);
    Hold(m_weights, weights);
    ArraysHeld();
}

IndexedTriangleList::IndexedTriangleList(uint32_t indexCount, uint32_t vertexCount, orvo::ArrayVertexIndex* indices,
                                         orvo::ArrayVertexPos* positions, orvo::ArrayVertexNormal* normals,
                                         orvo::ArrayVertexColor* emitted, orvo::ArrayVertexColor* diffuse,
                                         orvo::ArrayVertexTexCoord* const* texCoords,
                                         orvo::SkinningParameters* skinning, orvo::ArrayVertexBlendingWeight* weights,
                                         orvo::ArrayVertexBlendingIndex* blendingIndices)
    : PrimitiveArrays(positions, normals, emitted, diffuse, texCoords, skinning, weights, blendingIndices),
      m_indexCount(indexCount),
      m_vertexCount(vertexCount)
{
    Hold(m_indexArray, indices);
    Created();
}

LineList::LineList(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                   orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* const* texCoords,
                   orvo::SkinningParameters* skinning, orvo::ArrayVertexBlendingWeight* weights,
                   orvo::ArrayVertexBlendingIndex* indices)
    : PrimitiveArrays(positions, nullptr, emitted, diffuse, texCoords, skinning, weights, indices),
      m_vertexCount(vertexCount)
{
    Created();
}

PointList::PointList(uint32_t pointCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                     orvo::ArrayVertexColor* diffuse, orvo::SkinningParameters* skinning,
                     orvo::ArrayVertexBlendingWeight* weights, orvo::ArrayVertexBlendingIndex* indices,
                     float pointSize)
    : PrimitiveArrays(positions, nullptr, emitted, diffuse, nullptr, skinning, weights, indices),
      m_pointCount(pointCount),
      m_pointSize(pointSize)
{
    Created();
}

} // namespace orvo_api
