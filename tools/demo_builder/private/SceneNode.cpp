#include "SceneNode.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/RenderTask.h>

namespace demo {

oxa::RefPtr<nevra::Node> SingleTaskNode(const std::string& name, orvo::RenderTask* task)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetName(name.c_str());
    node->SetInstanceName(name.c_str());
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task);
    instance->AddLOD(lod.Get());
    node->SetObject(instance.Get());
    return node;
}

} // namespace demo
