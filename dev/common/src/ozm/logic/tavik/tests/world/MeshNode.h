#pragma once

// What the behaviours' tests, fuzzer and benchmark make their scenes of:
// bare drawable nodes over meshes given at test time.

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace ai_logic_test {

// A node whose drawable (level 0, render task 0) is an indexed triangle list
// of those positions, indices and colours (none given, no array).
inline oxa::RefPtr<nevra::Node> MeshNode(const std::vector<oxa::Vector3>& positions,
                                         const std::vector<uint16_t>& indices,
                                         const std::vector<oxa::ColorPacked>& colours = {})
{
    oxa::RefPtr<orvo::IndexedTriangleList> mesh(orvo::IndexedTriangleList::Create());
    mesh->SetArrayVertexPos(orvo::ArrayVertexPos::Create(static_cast<uint32_t>(positions.size()),
                                                         positions.empty() ? nullptr : positions.data()));
    if (!indices.empty())
        mesh->SetArrayVertexIndex(
            orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
    if (!colours.empty())
        mesh->SetArrayVertexColor(orvo::ArrayVertexColor::Create(static_cast<uint32_t>(colours.size()), colours.data()));
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(mesh.Get(), nullptr, nullptr));
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task.Get(), nullptr);
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->AddLOD(lod.Get());
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetObject(instance.Get());
    return node;
}

} // namespace ai_logic_test
