/*
 * Implements the drawing orders a group can use: at once, in arrival order, or sorted. Render
 * compiles a task and draws or stores it; Flush draws what is stored and hands nested groups the
 * same pass; Purge drops everything and ends the nested groups' frame. Stored content survives a
 * flush, so several passes can run before the purge. Drawing needs a device and this manager's
 * camera made current, which nested groups may change.
 */
#include "SceneManagers.h"

#include <orvo/Camera.h>
#include <orvo/Device.h>

#include <algorithm>

namespace orvo {

namespace {

// Purges every held group and lets them go.
void PurgeGroups(GroupVector& groups)
{
    // The list's reference keeps the group alive through its own Purge, where its method may die
    // and the dispatchers drop the group.
    for (const oxa::RefPtr<RenderGroup>& group : groups)
        group->Purge();
    groups.clear();
}

} // namespace

// --- The base.

[[gnu::hot]] bool SceneManager::MakeCameraCurrent()
{
    Device* device = m_camera->GetDevice();
    if (!device)
        return false;
    if (!device->IsCurrent())
        device->MakeCurrent();
    m_camera->MakeCurrent();
    return true;
}

void SceneManager::FlushGroup(RenderGroup* group, void* pass)
{
    group->Flush(pass);
    // The group may have drawn through another camera or changed this one.
    if (m_camera->IsDirty())
        m_camera->MakeCurrent();
}

// --- Immediate.

[[gnu::hot]] void SceneManagerImmediate::Render(RenderTask* task)
{
    task->Compile();
    if (MakeCameraCurrent())
        task->Render();
}

void SceneManagerImmediate::Flush(void* pass)
{
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        FlushGroup(m_groups[i].Get(), pass);
}

void SceneManagerImmediate::Purge()
{
    PurgeGroups(m_groups);
}

// --- Unsorted.

void SceneManagerUnsorted::Render(RenderTask* task)
{
    // Compile takes the lights active now and resets the activations, so it cannot wait for the
    // flush.
    task->Compile();
    m_tasks.emplace_back(task);
}

void SceneManagerUnsorted::Flush(void* pass)
{
    if (IsEmpty() || !MakeCameraCurrent())
        return;
    // The counts are fixed first, so tasks and groups added while drawing are left for a later
    // flush.
    const std::size_t taskCount = m_tasks.size();
    const std::size_t groupCount = m_groups.size();
    for (std::size_t i = 0; i < taskCount; ++i)
        m_tasks[i]->Render();
    for (std::size_t i = 0; i < groupCount; ++i)
        FlushGroup(m_groups[i].Get(), pass);
}

void SceneManagerUnsorted::Purge()
{
    if (IsEmpty())
        return;
    m_tasks.clear();
    PurgeGroups(m_groups);
}

// --- Sorted.

template <class Element, EnumSortMode Mode>
void SceneManagerSorted<Element, Mode>::Render(RenderTask* task)
{
    task->Compile();
    // The depth is taken on arrival; moving the task later in the frame does not change its place.
    m_elements.emplace_back(task->CalculateBoundingDepthInScreenSpace(GetCamera()), task, ELEMENT_TASK,
                            task->GetTransparencyPriority());
    m_sorted = false;
}

template <class Element, EnumSortMode Mode>
void SceneManagerSorted<Element, Mode>::MakeGroupElements()
{
    const oxa::Matrix44& toCamera = GetCamera()->GetInverseCameraMatrixCoordSysConv();
    // Starts behind the groups already turned into elements: if an earlier flush took 3 groups,
    // one more adds only index 3, and none appears twice.
    for (std::size_t i = m_groupsConsumed; i < m_groups.size(); ++i) {
        RenderGroup* group = m_groups[i].Get();
        // A group of a method that adds no centres has no place of its own:
        // it sorts at depth 0.
        float depth = 0.0f;
        if (group->GetCenterCount() != 0) {
            oxa::Vector3 center;
            group->GetCenterPosition(center);
            oxa::Vector3 seen;
            toCamera.TransformPoint(seen, center);
            depth = seen.z;
        }
        m_elements.emplace_back(depth, group, ELEMENT_GROUP, 0);
    }
    m_groupsConsumed = static_cast<uint32_t>(m_groups.size());
}

template <class Element, EnumSortMode Mode>
void SceneManagerSorted<Element, Mode>::Flush(void* pass)
{
    if (IsEmpty() || !MakeCameraCurrent())
        return;
    if (!m_sorted) {
        // Centres are read here and not on arrival: the dispatcher nests a group before its first
        // task, when its sum is still empty.
        MakeGroupElements();
        SortElements(m_elements);
        m_sorted = true;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const Element& element = m_elements[i];
        // The element holds either kind of object through one pointer, and m_kind alone tells
        // which cast is right.
        if (element.m_kind == ELEMENT_TASK)
            static_cast<RenderTask*>(element.m_object.Get())->Render();
        else
            FlushGroup(static_cast<RenderGroup*>(element.m_object.Get()), pass);
    }
}

template <class Element, EnumSortMode Mode>
void SceneManagerSorted<Element, Mode>::Purge()
{
    m_sorted = false;
    // Must go back to 0 with the list: left at 3, it would keep the next frame's first three
    // groups from getting an element, and so from being drawn.
    m_groupsConsumed = 0;
    if (IsEmpty())
        return;
    m_elements.clear();
    PurgeGroups(m_groups);
}

// The member bodies live in this file, so each combination used elsewhere has to be instantiated
// here.
template class SceneManagerSorted<DepthSortedElement, SORTMODE_DEPTH>;
template class SceneManagerSorted<DepthAndPrioritySortedElement, SORTMODE_DEPTH_AND_PRIORITY>;

// --- The factory.

void SceneManagerFactory::BuildPerformanceConversionTable()
{
    // Mode 0 asks for the cheapest manager; every other mode stays itself.
    const uint32_t table[kTableSize] = {SORTMODE_IMMEDIATE, SORTMODE_IMMEDIATE, SORTMODE_DEPTH, SORTMODE_UNSORTED,
                                        SORTMODE_DEPTH_AND_PRIORITY};
    std::copy(table, table + kTableSize, m_performanceConversionTable);
}

SceneManager* SceneManagerFactory::Create(Camera* camera, uint32_t mode, bool useTable) const
{
    if (useTable) {
        // The check keeps the table read in range. Without the table, a mode that has no case
        // below also gives null.
        if (mode >= kTableSize)
            return nullptr;
        mode = m_performanceConversionTable[mode];
    }
    switch (mode) {
    case SORTMODE_IMMEDIATE:
        return new SceneManagerImmediate(camera);
    case SORTMODE_DEPTH:
        return new SceneManagerDepth(camera);
    case SORTMODE_UNSORTED:
        return new SceneManagerUnsorted(camera);
    case SORTMODE_DEPTH_AND_PRIORITY:
        return new SceneManagerDepthAndPriority(camera);
    default:
        return nullptr;
    }
}

} // namespace orvo
