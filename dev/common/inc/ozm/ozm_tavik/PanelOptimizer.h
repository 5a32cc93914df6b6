#pragma once

#include <ozm_tavik/PanelResource.h>

#include <base/CriticalSection.h>
#include <base/DescArg.h>
#include <base/Frustum.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace oxa {
class BoundingVolume;
}

namespace tavik {

class Video;

// Tells every active panel, once per engine frame and on every context
// activation, whether it lies inside the view, near it (inside a view twice
// as wide) or outside; keeps the active videos and sums the data rate of
// those being decoded. A singleton made on first use.
class PanelOptimizer {
public:
    using PanelList = std::vector<PanelResource*>;
    using VideoList = std::vector<Video*>;
    static constexpr uint32_t kDataRateMax = 0x300000;
    // The engine frame level the walk runs at.
    static constexpr uint32_t kFrameLevel = 9;

    static PanelOptimizer* GetSingletonInstance();
    static PanelOptimizer* GetSingletonInstanceFast() { return ms_Instance; }
    // Destroys the instance (exit, tests); the next use makes a new one.
    static void DestroySingletonInstance();

    // Add appends (a panel may be there twice); Remove drops every
    // occurrence.
    static void Add(PanelResource* panel) { GetSingletonInstance()->OnAdd(panel); }
    static void Remove(PanelResource* panel) { GetSingletonInstance()->OnRemove(panel); }
    static void Add(Video* video) { GetSingletonInstance()->OnAdd(video); }
    static void Remove(Video* video) { GetSingletonInstance()->OnRemove(video); }
    static const PanelList& GetPanelList() { return GetSingletonInstance()->OnPanelList(); }
    static const VideoList& GetVideoList() { return GetSingletonInstance()->OnVideoList(); }
    static void Optimize(bool optimize) { GetSingletonInstance()->OnOptimize(optimize); }
    static bool Optimized() { return GetSingletonInstance()->OnOptimized(); }
    // Bytes per second of the videos playing, not paused, and decoded (types
    // 0 and 1).
    static uint32_t DataRate() { return GetSingletonInstance()->OnDataRate(); }
    static uint32_t DataRateMax() { return kDataRateMax; }

    void OnAdd(PanelResource* panel) { m_Panels.push_back(panel); }
    void OnRemove(PanelResource* panel);
    void OnAdd(Video* video) { m_Videos.push_back(video); }
    void OnRemove(Video* video);
    const PanelList& OnPanelList() const { return m_Panels; }
    const VideoList& OnVideoList() const { return m_Videos; }
    void OnOptimize(bool optimize) { m_Optimize = optimize; }
    bool OnOptimized() const { return m_Optimize; }
    uint32_t OnDataRate();

    // Slots.
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnFrustumPlanesChanged();
    void OnActivateContext(uint32_t, uint32_t, uint32_t);
    // Every registered panel gets its state.
    void UpdateFrustum();
    void SendFrustumState(PanelResource* panel);
    FrustumState::EType State(PanelResource* panel);
    const oxa::Frustum& GetWideFrustum() const { return m_WideFrustum; }

private:
    using FrameSlot = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 1>::Descriptor::FunctionMember<PanelOptimizer>;
    using ChangeSlot = oxa::Signal<oxa::DescArg0<void>, 1>::Descriptor::FunctionMember<PanelOptimizer>;
    using ContextSlot =
        oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>, 1>::Descriptor::FunctionMember<PanelOptimizer>;

    PanelOptimizer();
    ~PanelOptimizer();
    PanelOptimizer(const PanelOptimizer&) = delete;
    PanelOptimizer& operator=(const PanelOptimizer&) = delete;
    static PanelOptimizer* Make();

    // The culling of a box against the two frustums, last found for a
    // panel: the same box against the same planes gives the same answer,
    // and the boxes of panels that do not move stay the same from frame to
    // frame. The box and the planes are compared bit for bit.
    struct Box {
        oxa::Vector3 center;
        oxa::Vector3 axes[3];
        oxa::Vector3 extents;
    };
    struct Culling {
        Box box;
        uint64_t planesGeneration = 0;
        FrustumState::EType state = FrustumState::OUTSIDE;
    };
    // Bumps the generation when the view or the wide planes differ from
    // those the answers were found against.
    void CheckPlanes(const oxa::Frustum& view);
    static FrustumState::EType Cull(oxa::BoundingVolume& volume, oxa::Frustum& view, oxa::Frustum& wide);

    PanelList m_Panels;
    bool m_Optimize = false;
    oxa::Frustum m_WideFrustum;
    VideoList m_Videos;
    oxa::CriticalSection m_Lock;
    FrameSlot m_FrameSlot;
    ChangeSlot m_FrustumSlot;
    ContextSlot m_ContextSlot;
    std::unordered_map<const PanelResource*, Culling> m_Cullings;
    // Copies of the planes the answers were found against.
    std::vector<oxa::Plane> m_CulledView;
    std::vector<oxa::Plane> m_CulledWide;
    uint64_t m_PlanesGeneration = 0;
    // The copy of the panel list the frame's walk goes over.
    PanelList m_Walk;
    bool m_Walking = false;

    static PanelOptimizer* ms_Instance;
};

} // namespace tavik
