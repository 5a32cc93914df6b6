#pragma once

// The logic world with the behaviours' creators and meshes made at test time:
// geometries of the global context whose drawable (level 0, render task 0)
// is an indexed triangle list with the positions, indices and colours a test
// gives.

#include "world/LogicWorld.h"
#include "world/MeshNode.h"

#include <ozm_ai_tavik/AiBugGlows.h>
#include <ozm_ai_tavik/AiEmitterByVertex.h>
#include <ozm_ai_tavik/AiPSBouncingPlanes.h>
#include <ozm_ai_tavik/AiPsDynamicLayer.h>
#include <ozm_ai_tavik/AiVolumetricLight.h>

#include <base/ColorPacked.h>

#include <cstdint>
#include <vector>

namespace ai_logic_test {

class BehaviourWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiVolumetricLight", &ai::AiVolumetricLight::Create);
        ai::Ai::RegisterCreator("AiEmitterByVertex", &ai::AiEmitterByVertex::Create);
        ai::Ai::RegisterCreator("AiPSBouncingPlanes", &ai::AiPSBouncingPlanes::Create);
        ai::Ai::RegisterCreator("AiBugGlows", &ai::AiBugGlows::Create);
        ai::Ai::RegisterCreator("AiPsDynamicLayer", &ai::AiPsDynamicLayer::Create);
        ai::RegisterAiEmitterByVertexCommands();
    }

    // A geometry "global.<name>" over the mesh, placed by `place`.
    tavik::GeometryResource* Mesh(const char* name, const std::vector<oxa::Vector3>& positions,
                                  const std::vector<uint16_t>& indices,
                                  const std::vector<oxa::ColorPacked>& colours = {},
                                  const oxa::Matrix44& place = oxa::Matrix44::Identity)
    {
        oxa::RefPtr<nevra::Node> node = MeshNode(positions, indices, colours);
        node->SetLocalMatrix(place);
        auto* geometry = new tavik::GeometryResource();
        geometry->Set(node.Get());
        return Add(geometry, name);
    }

    static orvo::EditablePrimitive* Primitive(const tavik::NevraNodeResource& geometry)
    {
        return Primitive(*geometry.GetNode());
    }
    static orvo::EditablePrimitive* Primitive(const nevra::Node& node)
    {
        auto* instance = node.GetObject()->GetGeometricInstance();
        return static_cast<orvo::EditablePrimitive*>(instance->GetLOD(0)->GetRenderTask(0)->GetPrimitive());
    }

    static void ExpectMatrixNear(const oxa::Matrix44& expected, const oxa::Matrix44& actual, float tolerance = 1e-5f)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << "element " << i;
    }
};

} // namespace ai_logic_test
