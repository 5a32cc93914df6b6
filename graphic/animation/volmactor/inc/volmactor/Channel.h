#pragma once

#include <volmactor/GeometricRender.h>

#include <volm/TransformElement.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <memory>

namespace oxa {
class Matrix44;
}

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

class Bone;
class ChannelModel;
class GraphicObject;
class HierarchyElement;

// What an actor shows of a set of its bones: one host renderer, showing
// the graphic object that the animated mesh selector picks, while the
// animated visibility is 1. A rigid channel is drawn by the global matrix
// of its first bone, a skinned one by those of all its bones.
class Channel {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // `bones` and `graphicObjects` are the actor's arrays, which the model's
    // references index; a bone reference past the array is left out and a
    // graphic-object reference past it (0xFFFF among them) shows nothing. Asks `creator` once for the
    // renderer of the first graphic object referenced and registers the
    // animated elements with `ti`.
    Channel(const ChannelModel& model, unsigned long boneCount, Bone** bones, unsigned long graphicObjectCount,
            GraphicObject** graphicObjects, GeometricRenderCreator* creator, VOLM::TransformInterface* ti);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    void Draw();
    void Hide() { m_Renderer->Hide(); }
    // A locked channel keeps its visibility and mesh whatever the clips say.
    void SetLocked(bool locked);
    bool UsesBone(const HierarchyElement* bone) const;

    const oxa::BasicString& GetName() const { return m_Name; }
    GeometricRender* GetRenderer() const { return m_Renderer.get(); }
    bool IsDeformable() const { return m_Deformable; }
    VOLM::TENormal_U16& GetVisibility() const { return *m_Visibility; }
    // Null unless the channel has two graphic objects or more.
    VOLM::TENormal_U16* GetMeshSelector() const { return m_MeshSelector.get(); }

private:
    void UpdateRenderer();

    std::unique_ptr<GeometricRender> m_Renderer;
    bool m_Deformable;
    oxa::Vector<Bone*> m_Bones;
    // Null where the model refers to no graphic object.
    oxa::Vector<GraphicObject*> m_GraphicObjects;
    oxa::Vector<unsigned long> m_BoneIds;
    // The bones' global matrices handed to a skinned renderer.
    oxa::Vector<const oxa::Matrix44*> m_BoneMatrices;
    std::unique_ptr<VOLM::TENormal_U16> m_Visibility;
    std::unique_ptr<VOLM::TENormal_U16> m_MeshSelector;
    oxa::BasicString m_Name;
};

} // namespace VOLMActor
