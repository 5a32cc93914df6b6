#pragma once

#include <orvo/RenderMethod.h>
#include <orvo/SceneManager.h>

#include <orvo_base/Resource.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace orvo {

class Camera;
class Device;
class RenderMethod;

// The tasks of one render method for one camera during a frame, held in the
// scene managers the method made for the group. The default group (index 0
// of a camera's dispatcher) draws every other group as one item of its own
// scene managers. A group opens on its first task of a frame, which locks
// its method for the frame, and closes when it is purged.
class RenderGroup : public Resource {
public:
    // A group for `camera`: no method, empty, no scene managers.
    static RenderGroup* Create(Camera* camera);

    RenderGroup(const RenderGroup&) = delete;
    RenderGroup& operator=(const RenderGroup&) = delete;

    // Not counted (see LockRenderMethod); the method then makes the group's
    // scene managers.
    void SetRenderMethod(RenderMethod* method);
    RenderMethod* GetRenderMethod() const { return m_renderMethod; }
    // Null entries are appended up to `index`; the manager is counted.
    void SetSceneManager(SceneManager* manager, uint32_t index);
    // `index` must lie below GetNumberOfSceneManagers().
    SceneManager* GetSceneManager(uint32_t index) const { return m_sceneManagers[index].Get(); }
    uint32_t GetNumberOfSceneManagers() const { return static_cast<uint32_t>(m_sceneManagers.size()); }

    Camera* GetCamera() const { return m_camera; }
    Device* GetDevice() const;
    bool IsEmpty() const { return m_isEmpty; }
    void ResetIsEmpty() { m_isEmpty = false; }
    bool IsDefaultRenderGroup() const { return m_isDefault; }
    void SetDefaultRenderGroup(bool isDefault) { m_isDefault = isDefault; }
    bool IsLocked() const { return m_locked; }
    // A block the render method attaches; the group frees it with the general
    // allocator when it is destroyed.
    void SetRenderMethodData(void* data) { m_renderMethodData = data; }
    void* GetRenderMethodData() const { return m_renderMethodData; }

    // Keeps the method alive for the frame: one reference until Purge.
    void LockRenderMethod();

    // Through the method, into its scene managers. Every task of a frame
    // comes this way: it costs no call of its own.
    void Render(RenderTask* task) { m_renderMethod->Render(this, task); }
    // Places `group` in this group's scene managers, through the method.
    void Render(RenderGroup* group);
    // Nothing when empty; the method's FlushOpaque when the value `pass`
    // points to is 0, its FlushTransparent otherwise.
    void Flush(void* pass);
    // Nothing when empty; else the method purges the scene managers, the
    // group is empty again, its centre cleared and its method unlocked.
    void Purge();

    void AddCenterPosition(const oxa::Vector3& point);
    uint32_t GetCenterCount() const { return m_centerCount; }
    // The mean of the points added this frame; the origin when none was
    // added, so that a group of a method that adds no centres still sorts.
    void GetCenterPosition(oxa::Vector3& center) const;

private:
    explicit RenderGroup(Camera* camera) : m_camera(camera) {}
    ~RenderGroup() override;

    bool AreAllSceneManagersEmpty() const;
    void UnlockRenderMethod();

    RenderMethod* m_renderMethod = nullptr;
    bool m_locked = false;
    bool m_isEmpty = true;
    bool m_isDefault = false;
    std::vector<oxa::RefPtr<SceneManager>> m_sceneManagers;
    uint32_t m_centerCount = 0;
    oxa::Vector3 m_centerSum{0.0f, 0.0f, 0.0f};
    void* m_renderMethodData = nullptr;
    Camera* m_camera;
};

} // namespace orvo
