#pragma once

#include <orvo/RenderGroup.h>
#include <orvo/RenderMethodManager.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {

class Camera;
class RenderMethod;
class RenderTask;

// A camera's table of render groups, one per registered render method,
// indexed by the method's number; entry 0 is the default group. The
// render-method registry keeps the table in step as methods come and go.
// A frame: Render routes each task to its group, opening the group (and the
// default group, into whose scene managers it nests) on its first task;
// Flush draws the default group in an opaque and a transparent pass, which
// reaches the nested groups at their place, and purges everything.
class RenderTaskDispatcher final : public RenderMethodManager::Dispatcher {
public:
    explicit RenderTaskDispatcher(Camera* camera);
    ~RenderTaskDispatcher();

    RenderTaskDispatcher(const RenderTaskDispatcher&) = delete;
    RenderTaskDispatcher& operator=(const RenderTaskDispatcher&) = delete;

    void AddRenderGroup(uint32_t index, RenderMethod* method) override;
    void RemoveRenderGroup(uint32_t index) override;

    // Makes `method`'s group the default group as well (it then sits at two
    // indices); null gives back a fresh default group of the registry's
    // default method.
    void SetDefaultRenderMethod(RenderMethod* method);
    RenderMethod* GetDefaultRenderMethod() const { return m_defaultRenderMethod.Get(); }

    // A task whose index names no group (its method left the registry
    // meanwhile) is drawn through the default group.
    void Render(RenderTask* task);
    void Flush();

    uint32_t GetNumberOfRenderGroups() const { return static_cast<uint32_t>(m_groups.size()); }
    // Null outside the table or for a free index.
    RenderGroup* GetRenderGroup(uint32_t index) const
    {
        return index < m_groups.size() ? m_groups[index].Get() : nullptr;
    }

private:
    // Opens `group` for the frame when it is still empty; true when it did.
    static bool Open(RenderGroup* group);
    // Opens an empty `group` and, for another group than the default one,
    // the default group too, which takes `group` as one of its items.
    static void OpenForFrame(RenderGroup* group, RenderGroup* defaultGroup);

    Camera* m_camera;
    std::vector<oxa::RefPtr<RenderGroup>> m_groups;
    oxa::RefPtr<RenderMethod> m_defaultRenderMethod;
};

} // namespace orvo
