#pragma once

#include <orvo/EnumEvent.h>
#include <orvo/RenderTask.h>
#include <orvo_base/Resource.h>

#include <base/BoundingVolume.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/DescArg.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo {
class RenderTask;
} // namespace orvo

namespace nevra {

class GeometricInstance;

// One level of detail: render tasks with the object-space volumes the
// visitors cull and pick with, and world-space copies of them kept in line
// with the owner's node.
class GeometricInstanceLOD : public orvo::Resource {
    using TaskEventSlot =
        oxa::DescArg3<void, orvo::EnumEvent, const void*, void*>::FunctionMember<GeometricInstanceLOD>;

public:
    struct RenderTaskEntry {
        oxa::RefPtr<orvo::RenderTask> m_renderTask;
        // The primitive's own volume, or the caller's (then held in m_ownedVolume).
        oxa::BoundingVolume* m_primitiveBoundingVolume = nullptr;
        oxa::RefPtr<oxa::BoundingVolume> m_transformedPrimitiveBoundingVolume;
        bool m_isPrimitiveVolume = false;
        bool m_isBoundingNeeded = true;
        oxa::RefPtr<oxa::BoundingVolume> m_ownedVolume;
        // The level's connection to the task's events. Declared after the
        // task, so that it goes first; held apart, so that it stays where the
        // signal links it while the list of entries grows.
        std::unique_ptr<TaskEventSlot> m_eventSlot;
    };

    static GeometricInstanceLOD* Create();

    static const char* ClassName() { return "nevra::GeometricInstanceLOD"; }
    const char* GetClassName() const override { return ClassName(); }
    // New tasks (cloned with the type), copies of the caller-given volumes;
    // no owner and no instance name. Null for another type.
    GeometricInstanceLOD* Clone(orvo::EnumCloneType type) override;
    virtual void OnRefreshMatrix(const oxa::Matrix44& globalMatrix);
    // Starts reading what culling and picking ask of the first task before
    // they test its volume.
    void ReadAhead() const
    {
        if (!m_renderTasks.empty())
            m_renderTasks.front().m_renderTask->PrefetchPlacement();
    }

    // Null tasks are ignored. A null volume takes the primitive's own; a
    // given volume is owned by the level from now on. A task without a
    // primitive is kept without volumes.
    void AddRenderTask(orvo::RenderTask* task, oxa::BoundingVolume* volume = nullptr);
    // Room for that many tasks in all, for a caller that knows how many it adds.
    void ReserveRenderTasks(uint32_t count);

    uint32_t GetNumberOfRenderTask() const { return static_cast<uint32_t>(m_renderTasks.size()); }
    orvo::RenderTask* GetRenderTask(uint32_t index) const { return m_renderTasks[index].m_renderTask.Get(); }
    oxa::BoundingVolume* GetPrimitiveBoundingVolume(uint32_t index) const
    {
        return m_renderTasks[index].m_primitiveBoundingVolume;
    }
    oxa::BoundingVolume* GetTransformedPrimitiveBoundingVolume(uint32_t index) const
    {
        return m_renderTasks[index].m_transformedPrimitiveBoundingVolume.Get();
    }
    // Every task's entry, in the order added.
    const std::vector<RenderTaskEntry>& GetRenderTaskEntries() const { return m_renderTasks; }
    bool IsBoundingNeeded(uint32_t index) const { return m_renderTasks[index].m_isBoundingNeeded; }
    void SetIsBoundingNeeded(uint32_t index, bool needed) { m_renderTasks[index].m_isBoundingNeeded = needed; }
    void SetIsBoundingNeeded(bool needed);

    GeometricInstance* GetGeometricInstance() const { return m_geometricInstance; }

    template <class Functor>
    void ForEachRenderTask(Functor& functor)
    {
        for (RenderTaskEntry& entry : m_renderTasks) {
            if (entry.m_renderTask)
                functor(entry.m_renderTask.Get());
        }
    }

private:
    friend class GeometricInstance;

    GeometricInstanceLOD() = default;
    ~GeometricInstanceLOD() override;

    void SetGeometricInstance(GeometricInstance* instance);
    void RefreshDependencies();
    // The node's matrix, when the owner is attached; null otherwise.
    const oxa::Matrix44* GetNodeMatrix() const;
    void OnSignalFromRenderTask(orvo::EnumEvent event, const void* sender, void* user);

    std::vector<RenderTaskEntry> m_renderTasks;
    GeometricInstance* m_geometricInstance = nullptr;
};

} // namespace nevra
