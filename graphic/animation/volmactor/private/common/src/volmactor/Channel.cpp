/*
 * Ties a set of bones and a choice of graphic objects to one geometric renderer. The constructor
 * resolves the model's indices into pointers, builds the visibility and mesh selection elements,
 * and creates the renderer. On each Draw the visibility is tested first, then the selected mesh is
 * handed over, then the renderer is updated if it reports a change, and only then are bone
 * matrices passed on.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelRecords.h>
#include <volmactor/Bone.h>
#include <volmactor/Channel.h>
#include <volmactor/GraphicObject.h>

#include <volm/TransformInterface.h>

#include <algorithm>

namespace VOLMActor {

Channel::Channel(const ChannelModel& model, unsigned long boneCount, Bone** bones, unsigned long graphicObjectCount,
                 GraphicObject** graphicObjects, GeometricRenderCreator* creator, VOLM::TransformInterface* ti)
    : m_Deformable(model.IsDeformable())
{
    ActorGlobals::FilterName(model.GetName(), m_Name);
    m_Visibility = model.BuildVisibiltyTE(*ti);

    m_Bones.reserve(model.GetBones().size());
    m_BoneIds.reserve(model.GetBones().size());
    for (unsigned short reference : model.GetBones()) {
        // Out-of-range references are dropped and the lists close up: with 5 bones, {0, 9, 2}
        // gives bones 0 and 2. Both lists skip together, so they stay parallel.
        if (reference >= boneCount)
            continue;
        m_Bones.push_back(bones[reference]);
        m_BoneIds.push_back(bones[reference]->GetId());
    }

    uint16_t firstPosition = ChannelModel::INVALID_INDEX;
    GraphicObject* first = nullptr;
    const oxa::Vector<unsigned short>& references = model.GetGraphicObjects();
    m_GraphicObjects.reserve(references.size());
    for (size_t i = 0; i < references.size(); ++i) {
        const unsigned short reference = references[i];
        // An invalid reference stays in the list as null, because the mesh selector's value is a
        // position in the model's list. With 10 objects, {40, 3} gives {null, object 3} and a
        // default selection of 1.
        GraphicObject* graphic = reference < graphicObjectCount ? graphicObjects[reference] : nullptr;
        if (graphic && firstPosition == ChannelModel::INVALID_INDEX) {
            firstPosition = static_cast<uint16_t>(i);
            first = graphic;
        }
        m_GraphicObjects.push_back(graphic);
    }
    if (m_GraphicObjects.size() >= 2) {
        m_MeshSelector =
            std::make_unique<VOLM::TENormal_U16>(ti->GetMaxNumberOfLayers(), firstPosition, m_Name + "_mesh");
        ti->AddElement(m_MeshSelector.get());
    }

    m_Renderer.reset(creator->CreateGeometricRender(first));
    // Draw writes this list by index without growing it, so it needs one slot for each bone kept.
    if (m_Deformable)
        m_BoneMatrices.resize(m_Bones.size(), nullptr);
    UpdateRenderer();
}

Channel::~Channel() = default;

void Channel::UpdateRenderer()
{
    if (m_Deformable) {
        for (size_t i = 0; i < m_Bones.size(); ++i)
            m_BoneIds[i] = m_Bones[i]->GetId();
        m_Renderer->UpdateDeformableObject(m_BoneIds.data(), static_cast<unsigned long>(m_BoneIds.size()));
    } else {
        m_Renderer->UpdateSolidObject();
    }
}

void Channel::Draw()
{
    if (m_Visibility->GetValue() != 1) {
        m_Renderer->Hide();
        return;
    }
    // The selection comes before HasChanged, since SetGraphic may itself raise the flag. A value
    // past the list's end selects no graphic.
    if (m_MeshSelector) {
        const uint16_t selected = m_MeshSelector->GetValue();
        m_Renderer->SetGraphic(selected < m_GraphicObjects.size() ? m_GraphicObjects[selected] : nullptr);
    }
    // The renderer clears the flag itself once it has rebuilt.
    if (m_Renderer->HasChanged())
        UpdateRenderer();

    if (m_Deformable) {
        for (size_t i = 0; i < m_Bones.size(); ++i)
            m_BoneMatrices[i] = &m_Bones[i]->GetGlobalMatrix();
        m_Renderer->DrawDeformable(m_BoneMatrices.empty() ? nullptr : m_BoneMatrices[0], m_BoneMatrices.data(),
                                   m_BoneIds.data(), static_cast<unsigned long>(m_BoneIds.size()));
    } else if (!m_Bones.empty()) {
        // Without a bone a rigid channel has no matrix to be drawn by.
        m_Renderer->DrawSolid(&m_Bones[0]->GetGlobalMatrix());
    }
}

void Channel::SetLocked(bool locked)
{
    m_Visibility->SetAnimEnable(!locked);
    if (m_MeshSelector)
        m_MeshSelector->SetAnimEnable(!locked);
}

bool Channel::UsesBone(const HierarchyElement* bone) const
{
    return std::find(m_Bones.begin(), m_Bones.end(), bone) != m_Bones.end();
}

} // namespace VOLMActor
