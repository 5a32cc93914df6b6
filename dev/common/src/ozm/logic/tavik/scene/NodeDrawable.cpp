/*
 * Walks from a scene node to the first thing it draws, and stops with null at the first missing
 * link. FirstEditablePrimitive builds on FirstRenderTask, so both refuse the same nodes.
 */
#include "NodeDrawable.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/Object.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>

namespace ai::detail {

orvo::RenderTask* FirstRenderTask(const nevra::Node* node)
{
    nevra::Object* object = node ? node->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    // The count is tested before index 0 is used, as an instance may have no levels.
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    return lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetRenderTask(0) : nullptr;
}

orvo::EditablePrimitive* FirstEditablePrimitive(const nevra::Node* node)
{
    orvo::RenderTask* task = FirstRenderTask(node);
    // The dynamic_cast gives null for a primitive of another kind.
    return task ? dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive()) : nullptr;
}

} // namespace ai::detail
