/*
 * Wraps a loaded scene node as an actor's geometry. The constructor walks the node's levels of
 * detail and their render tasks, gathers the bone names of the skinned primitives and derives an
 * id for each; CloneGeometricObject hands out instances to draw. Names and ids are parallel lists,
 * and a node without a geometric instance leaves them empty and clones to null.
 */
#include <ozm_tavik/VolmGeometricObject.h>

#include <volm/IdManager.h>
#include <volmactor/ActorGlobals.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/SkinningParameters.h>

#include <set>

namespace tavik {

namespace {

nevra::GeometricInstance* InstanceOf(nevra::Node* node)
{
    nevra::Object* object = node ? node->GetObject() : nullptr;
    return object ? object->GetGeometricInstance() : nullptr;
}

} // namespace

VolmGeometricObject::VolmGeometricObject(nevra::Node* node) : m_Node(node), m_Instance(InstanceOf(node))
{
    if (!m_Instance)
        return;
    // Every bone any skinned task of any level names, once, in string order.
    std::set<oxa::BasicString> names;
    for (uint32_t l = 0; l < m_Instance->GetNumberOfLOD(); ++l) {
        const nevra::GeometricInstanceLOD* lod = m_Instance->GetLOD(l);
        for (uint32_t t = 0; lod && t < lod->GetNumberOfRenderTask(); ++t) {
            orvo::RenderTask* task = lod->GetRenderTask(t);
            orvo::Primitive* primitive = task ? task->GetPrimitive() : nullptr;
            const orvo::SkinningParameters* skinning = primitive ? primitive->GetSkinningParameters() : nullptr;
            for (int16_t b = 0; skinning && b < skinning->GetNumberOfBones(); ++b)
                names.insert(skinning->GetBoneName(b));
        }
    }
    for (const oxa::BasicString& name : names) {
        // The name is stored as the primitive spells it, while the id is taken from its filtered
        // form. Both lists grow in the same step, so position i in one belongs to position i in
        // the other.
        m_BoneNames.push_back(name);
        oxa::BasicString filtered;
        VOLMActor::ActorGlobals::FilterName(name, filtered);
        m_BoneIds.push_back(VOLM::IdManager::GetIdFromString(filtered));
    }
}

VolmGeometricObject::~VolmGeometricObject() = default;

nevra::GeometricInstance* VolmGeometricObject::CloneGeometricObject() const
{
    return m_Instance ? m_Instance->Clone(orvo::CLONE_SHARED) : nullptr;
}

} // namespace tavik
