/*
 * Triangles whose corners are picked from the vertex arrays by 16-bit indices, as a list or as a
 * strip. The shared base holds the index array, listens to its signal, marks itself dirty on a
 * change and passes the event on to its own listeners. Compile then builds a fresh back-end draw
 * object through CreateDrawObject, which the list and the strip each answer with their own draw
 * class. GetTriangle reads the same arrays on the CPU and gives the corners in world space.
 */
#include <orvo/IndexedTriangleList.h>

#include <orvo_api/Primitives.h>

namespace orvo {

IndexedTriangles::IndexedTriangles()
{
    m_indexConnection.Set(this, &IndexedTriangles::OnSignalFromArrayVertexIndex);
}

IndexedTriangles::IndexedTriangles(IndexedTriangles* source, EnumCloneType kind) : EditablePrimitive(source, kind)
{
    // The callback is bound to this object, not taken from the source, and before
    // SetArrayVertexIndex connects it to the cloned array.
    m_indexConnection.Set(this, &IndexedTriangles::OnSignalFromArrayVertexIndex);
    if (source->m_arrayVertexIndex)
        SetArrayVertexIndex(source->m_arrayVertexIndex->Clone(kind));
}

IndexedTriangles::~IndexedTriangles()
{
    // The array is reference counted and may outlive this object, so the callback is cut first;
    // otherwise a later change would call into a destroyed primitive.
    m_indexConnection.Disconnect();
    m_arrayVertexIndex.Reset();
}

void IndexedTriangles::SetArrayVertexIndex(ArrayVertexIndex* array)
{
    // Null is ignored, so an array can be replaced here but not removed. Setting the held array
    // again causes no recompile and no event.
    if (!array || array == m_arrayVertexIndex.Get())
        return;
    // Read before the member is replaced, because OnArrayLengthChange needs the old length next to
    // the new one.
    const uint32_t oldCount = GetIndexCount();
    m_arrayVertexIndex = array;
    OnArrayLengthChange(oldCount, array->GetNumberOfElements());
    array->m_signal.Connect(m_indexConnection);
    SetDirty();
    SendEvent(EVENT_ARRAYVERTEXINDEX_CHANGED);
}

void IndexedTriangles::OnSignalFromArrayVertexIndex(EnumEvent event, const void*, void* userData)
{
    // Marked dirty before the signal goes out, so a listener already sees the new state. The event
    // is passed on unchanged, but with this primitive as its sender instead of the array.
    SetDirty();
    m_changeSignal.Emit(event, this, userData);
}

void IndexedTriangles::SetBuffersAllocationType(ArrayBase::BufferAllocationType type)
{
    EditablePrimitive::SetBuffersAllocationType(type);
    if (m_arrayVertexIndex)
        m_arrayVertexIndex->SetBufferAllocationType(type);
}

// The three unnamed vectors are of use to sprites, which are spanned along given axes; indexed
// triangles ignore them.
void IndexedTriangles::GetTriangle(uint32_t index, const oxa::Vector3*, const oxa::Vector3*, const oxa::Vector3*,
                                   const oxa::Matrix44& world, oxa::Vector3& a, oxa::Vector3& b, oxa::Vector3& c)
{
    const ArrayVertexPos* positionArray = GetArrayVertexPos();
    const oxa::Vector3* positions = positionArray ? positionArray->GetArray() : nullptr;
    const uint16_t* indices = m_arrayVertexIndex ? m_arrayVertexIndex->GetArray() : nullptr;
    const uint32_t positionCount = positions ? positionArray->GetNumberOfElements() : 0;
    // Kept in 64 bits so that the range test below cannot wrap: in 32 bits, 4294967295 + 2 would
    // be 1 and pass.
    const uint64_t first = FirstIndexOfTriangle(index);

    oxa::Vector3* corners[3] = {&a, &b, &c};
    // The index window is tested first, then each index against the position count. With 6
    // indices, first = 3 passes (5 < 6) and first = 4 fails. Without positions the count is 0, so
    // every index fails and the null pointer is not read.
    bool inside = indices && first + 2 < GetIndexCount();
    for (uint32_t corner = 0; corner < 3 && inside; ++corner)
        inside = indices[first + corner] < positionCount;
    if (!inside) {
        // Nothing is read past the arrays: three equal corners enclose no area.
        const oxa::Vector3 origin(0.0f, 0.0f, 0.0f);
        for (oxa::Vector3* out : corners)
            world.TransformPoint(*out, origin);
        return;
    }
    for (uint32_t corner = 0; corner < 3; ++corner)
        world.TransformPoint(*corners[corner], positions[indices[first + corner]]);
}

void IndexedTriangles::Compile(CompileInfo&)
{
    if (!NeedsCompile())
        return;
    ReleaseImplementation();
    // A local array is enough for the list: its draw object takes its own references to the arrays
    // while it is constructed.
    ArrayVertexTexCoord* texCoords[kMaxTexCoords];
    GetTexCoordArrays(texCoords);
    // The index count is derived from the number of primitives, not from the length of the index
    // array.
    const uint32_t primitives = GetNumberOfPrimitives();
    const ArrayVertexPos* positions = GetArrayVertexPos();
    const uint32_t vertexCount = positions ? positions->GetNumberOfElements() : 0;
    PrimitiveInterface* drawObject = CreateDrawObject(IndexCountOf(primitives), vertexCount, texCoords);
    SetImplementation(drawObject);
    // Comes last, since constructing the list's draw object compiles the arrays it is given, and
    // only then are they up to date.
    SetArraysClean();
}

IndexedTriangleList* IndexedTriangleList::Clone(EnumCloneType kind)
{
    // Any other kind gives null, so callers must check the result.
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new IndexedTriangleList(this, kind);
}

PrimitiveInterface* IndexedTriangleList::CreateDrawObject(uint32_t indexCount, uint32_t vertexCount,
                                                          ArrayVertexTexCoord* const* texCoords)
{
    return new orvo_api::IndexedTriangleList(indexCount, vertexCount, GetArrayVertexIndex(), GetArrayVertexPos(),
                                             GetArrayVertexNormal(), GetArrayVertexColorEmitted(),
                                             GetArrayVertexColor(), texCoords, GetSkinningParameters(),
                                             GetArrayBlendingWeight(), GetArrayBlendingIndex());
}

IndexedTriangleStrip* IndexedTriangleStrip::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new IndexedTriangleStrip(this, kind);
}

PrimitiveInterface* IndexedTriangleStrip::CreateDrawObject(uint32_t indexCount, uint32_t vertexCount,
                                                           ArrayVertexTexCoord* const* texCoords)
{
    return new orvo_api::IndexedTriangleStrip(indexCount, vertexCount, GetArrayVertexIndex(), GetArrayVertexPos(),
                                              GetArrayVertexNormal(), GetArrayVertexColorEmitted(),
                                              GetArrayVertexColor(), texCoords, GetSkinningParameters(),
                                              GetArrayBlendingWeight(), GetArrayBlendingIndex());
}

orvo_api::IndexedTriangleStrip* IndexedTriangleStrip::GetImpIndexedTriangleStrip() const
{
    // The cast relies on CreateDrawObject above making this type. Without an implementation the
    // null pointer stays null.
    return static_cast<orvo_api::IndexedTriangleStrip*>(GetImpPrimitive());
}

} // namespace orvo
