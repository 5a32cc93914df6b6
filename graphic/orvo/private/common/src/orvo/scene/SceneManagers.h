#pragma once

// The scene-manager variants the factory makes.

#include <orvo/RenderGroup.h>
#include <orvo/RenderTask.h>
#include <orvo/SceneManager.h>
#include <orvo/SortedElement.h>

#include <base/RefPtr.h>

#include <vector>

namespace orvo {

using GroupVector = std::vector<oxa::RefPtr<RenderGroup>>;

// Draws each task as it arrives and keeps nothing of it: opaque drawing
// needs no per-task storage. Groups wait for the flush, in arrival order.
class SceneManagerImmediate final : public SceneManager {
public:
    using SceneManager::SceneManager;

    void Render(RenderTask* task) override;
    void Render(RenderGroup* group) override { m_groups.emplace_back(group); }
    void Flush(void* pass) override;
    void Purge() override;
    EnumSortMode GetSortMode() const override { return SORTMODE_IMMEDIATE; }
    bool IsEmpty() const override { return m_groups.empty(); }

private:
    GroupVector m_groups;
};

// Tasks in arrival order, then groups in arrival order.
class SceneManagerUnsorted final : public SceneManager {
public:
    using SceneManager::SceneManager;

    void Render(RenderTask* task) override;
    void Render(RenderGroup* group) override { m_groups.emplace_back(group); }
    void Flush(void* pass) override;
    void Purge() override;
    EnumSortMode GetSortMode() const override { return SORTMODE_UNSORTED; }
    bool IsEmpty() const override { return m_tasks.empty() && m_groups.empty(); }

private:
    std::vector<oxa::RefPtr<RenderTask>> m_tasks;
    GroupVector m_groups;
};

// Tasks and groups in the order of Element. The sort runs at the first
// flush after an addition, when the groups' centres are complete, and holds
// for further flushes of the same frame.
template <class Element, EnumSortMode Mode>
class SceneManagerSorted final : public SceneManager {
public:
    using SceneManager::SceneManager;

    void Render(RenderTask* task) override;
    void Render(RenderGroup* group) override
    {
        m_sorted = false;
        m_groups.emplace_back(group);
    }
    void Flush(void* pass) override;
    void Purge() override;
    EnumSortMode GetSortMode() const override { return Mode; }
    bool IsEmpty() const override { return m_elements.empty() && m_groups.empty(); }

private:
    void MakeGroupElements();

    std::vector<Element> m_elements;
    GroupVector m_groups;
    bool m_sorted = false;
    uint32_t m_groupsConsumed = 0;
};

using SceneManagerDepth = SceneManagerSorted<DepthSortedElement, SORTMODE_DEPTH>;
using SceneManagerDepthAndPriority = SceneManagerSorted<DepthAndPrioritySortedElement, SORTMODE_DEPTH_AND_PRIORITY>;

} // namespace orvo
