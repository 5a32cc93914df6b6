#pragma once

#include <orvo_base/Resource.h>

#include <base/InstanceManager.h>

#include <cstdint>

namespace orvo {

class Camera;
class RenderGroup;
class RenderTask;

// The orders in which a scene manager draws what it collected.
enum EnumSortMode : uint32_t {
    // Tasks are drawn as they arrive; groups in arrival order at the flush.
    SORTMODE_IMMEDIATE = 1,
    // Tasks and groups together by ascending depth (farthest first).
    SORTMODE_DEPTH = 2,
    // Tasks in arrival order, then groups in arrival order.
    SORTMODE_UNSORTED = 3,
    // By descending priority, then ascending depth.
    SORTMODE_DEPTH_AND_PRIORITY = 4
};

// Where a render method collects the render tasks of its group during a
// frame, for one camera. It also takes whole render groups of other methods,
// drawn at their place in its own order. A flush draws what it holds; the
// purge at the end of the frame drops it and purges the groups it held.
// The camera is not counted: its dispatcher owns the managers.
class SceneManager : public Resource {
public:
    explicit SceneManager(Camera* camera) : m_camera(camera) {}

    virtual void Render(RenderTask* task) = 0;
    virtual void Render(RenderGroup* group) = 0;
    // `pass` points to a 32-bit value: 0 for the opaque pass, anything else
    // for the transparent pass. It is only passed on to the held groups.
    virtual void Flush(void* pass) = 0;
    virtual void Purge() = 0;
    virtual EnumSortMode GetSortMode() const = 0;
    virtual bool IsEmpty() const = 0;

    Camera* GetCamera() const { return m_camera; }

    // What the built-in render method uses for opaque and for blended tasks.
    static EnumSortMode GetDefaultSceneManagerOpaque() { return SORTMODE_IMMEDIATE; }
    static EnumSortMode GetDefaultSceneManagerTransparent() { return SORTMODE_DEPTH_AND_PRIORITY; }

protected:
    ~SceneManager() override = default;

    // Flushes a held group with `pass` and makes the camera current again if
    // the group's drawing changed it.
    void FlushGroup(RenderGroup* group, void* pass);
    // Makes the camera's device and the camera current; false without a device.
    bool MakeCameraCurrent();

private:
    Camera* m_camera;
};

// Makes the scene managers render methods ask for by sort mode. The table
// turns a requested mode into the one made (mode 0 becomes immediate).
class SceneManagerFactory {
public:
    static constexpr uint32_t kTableSize = 5;

    static SceneManagerFactory* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<SceneManagerFactory>();
    }
    static SceneManagerFactory* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    SceneManagerFactory(const SceneManagerFactory&) = delete;
    SceneManagerFactory& operator=(const SceneManagerFactory&) = delete;

    // A manager of `mode` for `camera` (count 0), the mode first passed
    // through the table when `useTable` is set; null for a mode outside the
    // table or with no variant.
    SceneManager* Create(Camera* camera, uint32_t mode, bool useTable) const;
    uint32_t GetConvertedSortMode(uint32_t mode) const
    {
        return mode < kTableSize ? m_performanceConversionTable[mode] : mode;
    }
    void BuildPerformanceConversionTable();

private:
    friend class oxa::SingletonCreator;

    SceneManagerFactory() { BuildPerformanceConversionTable(); }
    ~SceneManagerFactory() = default;

    static inline SceneManagerFactory* ms_SingletonInstance = nullptr;

    uint32_t m_performanceConversionTable[kTableSize] = {};
};

} // namespace orvo
