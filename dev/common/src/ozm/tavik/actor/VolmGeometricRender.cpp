/*
 * Draws an actor's geometry through a scene node of its own that hangs under a given parent while
 * shown. Building clones the shared geometric object into that node; for skinned geometry, bone
 * nodes are added below it and connected to the clone by bone name. UpdateDeformableObject turns
 * bone ids into indices of these nodes, and DrawDeformable writes matrices to nodes by index, so
 * the update must come before the draw.
 */
#include <ozm_tavik/VolmGeometricObject.h>
#include <ozm_tavik/VolmGeometricRender.h>

#include <volmactor/GraphicObject.h>

#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <algorithm>

namespace tavik {

namespace {

const VolmGeometricObject* GeometricOf(const VOLMActor::GraphicObject* graphic)
{
    // Every geometric object of an actor comes from VolmGeometryLoad.
    return graphic ? static_cast<const VolmGeometricObject*>(graphic->GetGeometric()) : nullptr;
}

} // namespace

VolmGeometricRender::VolmGeometricRender(VOLMActor::GraphicObject* graphic, nevra::Node* parent)
    : GeometricRender(graphic), m_Node(nevra::Node::Create()), m_Parent(parent)
{
}

VolmGeometricRender::~VolmGeometricRender()
{
    Detach();
    ReleaseBoneNodes();
}

void VolmGeometricRender::Attach()
{
    // m_Shown keeps the calls paired: attaching twice adds the node once, and without a parent it
    // stays false, which lets Detach use m_Parent unchecked.
    if (m_Shown || !m_Parent)
        return;
    m_Parent->AddChild(m_Node.Get());
    m_Shown = true;
}

void VolmGeometricRender::Detach()
{
    if (!m_Shown)
        return;
    m_Parent->RemoveChild(m_Node.Get());
    m_Shown = false;
}

void VolmGeometricRender::SetVisibility(bool visible)
{
    if (visible)
        Attach();
    else
        Detach();
}

void VolmGeometricRender::ReleaseBoneNodes()
{
    for (const oxa::RefPtr<nevra::Node>& bone : m_BoneNodes) {
        if (nevra::Node* father = bone->GetFather())
            father->RemoveChild(bone.Get());
    }
    m_BoneNodes.clear();
}

void VolmGeometricRender::BuildFromGeometric()
{
    if (const VolmGeometricObject* geometric = GeometricOf(GetGraphic())) {
        m_Instance = geometric->CloneGeometricObject();
        m_Node->SetObject(m_Instance.Get());
        m_Node->SetName(geometric->GetNode()->GetName());
    }
    ResetChanged();
    Attach();
}

void VolmGeometricRender::DrawSolid(const oxa::Matrix44* world)
{
    Attach();
    if (world)
        m_Node->SetLocalMatrix(*world);
}

void VolmGeometricRender::DrawDeformable(const oxa::Matrix44*, const oxa::Matrix44** matrices, unsigned long* indices,
                                         unsigned long count)
{
    Attach();
    if (!matrices || !indices)
        return;
    for (unsigned long i = 0; i < count; ++i) {
        // An index past the last bone node or a null matrix is skipped and leaves the nodes as
        // they are.
        if (indices[i] < m_BoneNodes.size() && matrices[i])
            m_BoneNodes[indices[i]]->SetLocalMatrix(*matrices[i]);
    }
}

void VolmGeometricRender::UpdateDeformableObject(unsigned long* ids, unsigned long count)
{
    // Where there is geometry, the new clone replaces the instance connected to the old bone nodes
    // before those nodes go, and the nodes added below are connected to this clone.
    BuildFromGeometric();
    ReleaseBoneNodes();
    const VolmGeometricObject* geometric = GeometricOf(GetGraphic());
    if (!geometric || !ids)
        return;
    const VolmGeometricObject::BoneIds& boneIds = geometric->GetBoneIds();
    // The ids are overwritten in place with indices into m_BoneNodes, which starts empty here:
    // known, unknown, known becomes 0, kNoBoneNode, 1. An index thus counts created nodes and is
    // not the position in the bone id list.
    for (unsigned long i = 0; i < count; ++i) {
        const auto found = std::find(boneIds.begin(), boneIds.end(), ids[i]);
        if (found == boneIds.end() || !m_Instance) {
            ids[i] = kNoBoneNode;
            continue;
        }
        const auto position = static_cast<size_t>(found - boneIds.begin());
        oxa::RefPtr<nevra::Node> bone(nevra::Node::Create());
        m_Node->AddChild(bone.Get());
        m_BoneNodes.push_back(bone);
        m_Instance->ConnectSkinningMatrix(geometric->GetBoneNames()[position].c_str(), bone->GetGlobalMatrix());
        ids[i] = static_cast<unsigned long>(m_BoneNodes.size() - 1);
    }
}

VolmGeometricRenderCreator::VolmGeometricRenderCreator(nevra::Node* parent) : m_Parent(parent) {}

VolmGeometricRenderCreator::~VolmGeometricRenderCreator() = default;

VOLMActor::GeometricRender* VolmGeometricRenderCreator::CreateGeometricRender(VOLMActor::GraphicObject* graphic)
{
    return new VolmGeometricRender(graphic, m_Parent.Get());
}

} // namespace tavik
