#pragma once

#include <volmactor/GeometricRender.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

namespace nevra {
class GeometricInstance;
class Node;
} // namespace nevra

namespace tavik {

// Shows one graphic object of an actor channel through scene nodes: its own
// node, holding a clone of the object's instance, hangs under the parent
// node while shown; a skinned object gets one child node per bone, whose
// global matrix drives the instance's skinning matrix of that bone.
class VolmGeometricRender : public VOLMActor::GeometricRender {
public:
    VolmGeometricRender(VOLMActor::GraphicObject* graphic, nevra::Node* parent);
    ~VolmGeometricRender() override;

    void Hide() override { Detach(); }
    void DrawSolid(const oxa::Matrix44* world) override;
    // Sets the local matrix of bone node indices[i] to *matrices[i]; an
    // index past the bone nodes (a bone the object lacks) is ignored.
    void DrawDeformable(const oxa::Matrix44* first, const oxa::Matrix44** matrices, unsigned long* indices,
                        unsigned long count) override;
    // Rebuilds, then makes one bone node per identifier and rewrites each
    // identifier into its bone node's index; an identifier that is not
    // among the object's bones gets no node and an index past them.
    void UpdateDeformableObject(unsigned long* ids, unsigned long count) override;
    void UpdateSolidObject() override { BuildFromGeometric(); }

    // Shows a shared clone of the current graphic object's instance.
    void BuildFromGeometric();
    void Initialize() { BuildFromGeometric(); }
    void SetVisibility(bool visible);
    bool IsShown() const { return m_Shown; }
    nevra::GeometricInstance* GetGeometry() const { return m_Instance.Get(); }
    nevra::Node* GetNode() const { return m_Node.Get(); }
    size_t GetBoneNodeCount() const { return m_BoneNodes.size(); }
    nevra::Node* GetBoneNode(size_t index) const { return m_BoneNodes[index].Get(); }

    // The index DrawDeformable skips: the mark of a bone the object lacks.
    static constexpr unsigned long kNoBoneNode = ~0ul;

private:
    void Attach();
    void Detach();
    void ReleaseBoneNodes();

    oxa::RefPtr<nevra::GeometricInstance> m_Instance;
    oxa::RefPtr<nevra::Node> m_Node;
    oxa::RefPtr<nevra::Node> m_Parent;
    bool m_Shown = false;
    oxa::Vector<oxa::RefPtr<nevra::Node>> m_BoneNodes;
};

// Makes a VolmGeometricRender under one parent node for every channel.
class VolmGeometricRenderCreator : public VOLMActor::GeometricRenderCreator {
public:
    explicit VolmGeometricRenderCreator(nevra::Node* parent);
    ~VolmGeometricRenderCreator() override;
    VOLMActor::GeometricRender* CreateGeometricRender(VOLMActor::GraphicObject* graphic) override;

private:
    oxa::RefPtr<nevra::Node> m_Parent;
};

} // namespace tavik
