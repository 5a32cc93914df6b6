/*
 * Holds the levels of detail of one drawable object and passes on to them what happens to its
 * node: attachment, and each new global matrix. The levels are counted here and point back to the
 * instance, through which they find the node.
 */
#include <nevra/GeometricInstance.h>

#include <nevra/NodeVisitor.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/SkinningParameters.h>

namespace nevra {

GeometricInstance* GeometricInstance::Create()
{
    return new GeometricInstance;
}

GeometricInstance* GeometricInstance::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    GeometricInstance* clone = new GeometricInstance;
    if (!clone)
        return nullptr;
    clone->m_isVisible = m_isVisible;
    for (const oxa::RefPtr<GeometricInstanceLOD>& lod : m_lods) {
        GeometricInstanceLOD* lodClone = lod->Clone(type);
        if (!lodClone) {
            // No reference holds the clone yet, so it is deleted directly; the levels already
            // added are released with it.
            delete clone;
            return nullptr;
        }
        // The clone has no node at this point, so adding a level sets its back pointer and moves
        // nothing.
        clone->AddLOD(lodClone);
    }
    return clone;
}

void GeometricInstance::AcceptVisitor(Node* node, NodeVisitor* visitor)
{
    visitor->Visit(node, this);
}

void GeometricInstance::OnRefreshMatrix(const oxa::Matrix44& globalMatrix)
{
    for (oxa::RefPtr<GeometricInstanceLOD>& lod : m_lods)
        lod->OnRefreshMatrix(globalMatrix);
}

void GeometricInstance::AddLOD(GeometricInstanceLOD* lod)
{
    m_lods.emplace_back(lod);
    lod->SetGeometricInstance(this);
}

void GeometricInstance::SetNode(Node* node)
{
    Object::SetNode(node);
    if (!node)
        return;
    // Setting the instance again makes each level hand the new node's matrix to its tasks and
    // volumes.
    for (oxa::RefPtr<GeometricInstanceLOD>& lod : m_lods)
        lod->SetGeometricInstance(this);
}

// Looks the bone up by name in each task, because its index belongs to the primitive: the same
// bone may be 3 in one and 7 in another, and the matrix is then connected at 3 and at 7. Tasks
// without a primitive, skinning or that bone (index -1) are passed over.
void GeometricInstance::ConnectSkinningMatrix(const char* boneName, orvo::Matrix* matrix)
{
    auto connect = [boneName, matrix](orvo::RenderTask* task) {
        if (!task)
            return;
        orvo::Primitive* primitive = task->GetPrimitive();
        if (!primitive)
            return;
        const orvo::SkinningParameters* skinning = primitive->GetSkinningParameters();
        if (!skinning)
            return;
        const int16_t bone = skinning->FindBoneIndex(boneName);
        if (bone != -1)
            task->ConnectSkinningMatrix(bone, matrix);
    };
    ForEachRenderTask(connect);
}

} // namespace nevra
