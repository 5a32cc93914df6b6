/*
 * Carries out per-instance work on a node tree: saving, hiding and restoring visibility for a
 * pause, dropping bounding volumes, and writing or reading effect alpha. The backup visitor leaves
 * its flags in external data on the nodes, and the restore visitor finds them there later. Each
 * override has to call VisitChildren itself for the walk to go deeper.
 */
#include "geometry/GeometryVisitors.h"

#include <ozm_tavik/EffectParameters.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>

namespace tavik {


void NodeVisitorBackupVisiblityAndSet::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    if (GeometricInstanceVisibilityData* data = ExternalDataOf<GeometricInstanceVisibilityData>(node, true)) {
        // If frame 7 pauses twice, the second pass finds 7 already saved and keeps the first flag,
        // not the false set below.
        if (!data->m_Saved || data->m_FrameNumber != m_FrameNumber) {
            data->m_Visible = instance->GetIsVisible();
            data->m_FrameNumber = m_FrameNumber;
            data->m_Saved = true;
        }
    }
    instance->SetIsVisible(false);
    VisitChildren(node);
}

void NodeVisitorRestoreVisiblity::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    // Passing false means that an instance without a backup keeps its current flag.
    if (GeometricInstanceVisibilityData* data = ExternalDataOf<GeometricInstanceVisibilityData>(node, false)) {
        if (data->m_Saved)
            instance->SetIsVisible(data->m_Visible);
    }
    VisitChildren(node);
}

void NodeVisitorRemoveBoundingVolume::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    if (instance->GetNumberOfLOD() > 0 && instance->GetLOD(0))
        instance->GetLOD(0)->SetIsBoundingNeeded(false);
    VisitChildren(node);
}

void NodeVisitorSetAlpha::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    for (uint32_t l = 0; l < instance->GetNumberOfLOD(); ++l) {
        nevra::GeometricInstanceLOD* lod = instance->GetLOD(l);
        for (uint32_t t = 0; lod && t < lod->GetNumberOfRenderTask(); ++t) {
            orvo::RenderTask* task = lod->GetRenderTask(t);
            if (task && task->GetEffect())
                SetEffectAlpha(task->GetEffect(), m_Alpha);
        }
    }
    VisitChildren(node);
}

void NodeVisitorGetAlpha::Visit(nevra::Node* node)
{
    // Once an alpha is found, the rest of the tree is skipped.
    if (!m_Found)
        VisitChildren(node);
}

void NodeVisitorGetAlpha::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    if (m_Found)
        return;
    // An instance whose first task has no effect does not end the search; its children are tried
    // next.
    nevra::GeometricInstanceLOD* lod = instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    orvo::RenderTask* task = lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetRenderTask(0) : nullptr;
    if (task && task->GetEffect()) {
        GetEffectAlpha(task->GetEffect(), m_Alpha);
        m_Found = true;
        return;
    }
    VisitChildren(node);
}

} // namespace tavik
