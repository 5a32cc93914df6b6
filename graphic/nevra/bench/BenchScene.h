#pragma once

// What the scene-graph benchmarks share: the rendering core started over the
// recording back end, and a primitive with a sphere of radius 1 that draws
// nothing.

#include <nevra/GeometricInstance.h>
#include <nevra/Module.h>
#include <nevra/Node.h>

#include <orvo/Module.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/RefPtr.h>

namespace nevra_bench {

class SpherePrimitive : public orvo::Primitive {
public:
    static SpherePrimitive* Make() { return new SpherePrimitive; }

    oxa::BoundingVolume* GetBoundingVolume() override { return m_sphere.Get(); }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }

private:
    SpherePrimitive() : m_sphere(new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f)) {}
    oxa::RefPtr<oxa::BoundingVolume> m_sphere;
};

inline oxa::Matrix44 Translation(float x, float y, float z)
{
    oxa::Matrix44 m = oxa::Matrix44::Identity;
    m.SetTranslation(oxa::Vector3(x, y, z));
    return m;
}

// `count` instance nodes under one root, at x = 0, 3, 6, ... on the y = 5 line,
// each with one task over the shared primitive.
inline oxa::RefPtr<nevra::Node> MakeRow(int count, orvo::Primitive* primitive)
{
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    for (int i = 0; i < count; ++i) {
        nevra::Node* node = nevra::Node::Create();
        node->SetLocalMatrix(Translation(3.0f * static_cast<float>(i), 5.0f, 0.0f));
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive, nullptr, nullptr);
        lod->AddRenderTask(task.Get());
        instance->AddLOD(lod);
        node->SetObject(instance);
        root->AddChild(node);
    }
    return root;
}

} // namespace nevra_bench
