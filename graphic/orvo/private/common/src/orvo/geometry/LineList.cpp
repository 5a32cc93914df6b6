/*
 * Lines and points, drawn from the position array without indices. The shared Compile drops the
 * old draw object, gets a new one from the subclass through CreateDrawObject, and then marks the
 * arrays clean.
 */
#include <orvo/LineList.h>

#include <orvo_api/Primitives.h>

namespace orvo {

void PrimitiveWithoutTriangles::Compile(CompileInfo&)
{
    if (!NeedsCompile())
        return;
    ReleaseImplementation();
    SetImplementation(CreateDrawObject(GetNumberOfPrimitives()));
    SetArraysClean();
}

LineList* LineList::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new LineList(this, kind);
}

PrimitiveInterface* LineList::CreateDrawObject(uint32_t primitives)
{
    ArrayVertexTexCoord* texCoords[kMaxTexCoords];
    GetTexCoordArrays(texCoords);
    // Each line has two vertices of its own, so 5 lines draw 10 vertices. No normals are passed
    // on.
    return new orvo_api::LineList(primitives * 2, GetArrayVertexPos(), GetArrayVertexColorEmitted(),
                                  GetArrayVertexColor(), texCoords, GetSkinningParameters(), GetArrayBlendingWeight(),
                                  GetArrayBlendingIndex());
}

orvo_api::LineList* LineList::GetImpLineList() const
{
    return static_cast<orvo_api::LineList*>(GetImpPrimitive());
}

PointList* PointList::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new PointList(this, kind);
}

PrimitiveInterface* PointList::CreateDrawObject(uint32_t primitives)
{
    // One vertex makes one point. The point size is copied into the draw object as it is made.
    return new orvo_api::PointList(primitives, GetArrayVertexPos(), GetArrayVertexColorEmitted(),
                                   GetArrayVertexColor(), GetSkinningParameters(), GetArrayBlendingWeight(),
                                   GetArrayBlendingIndex(), m_pointSize);
}

} // namespace orvo
