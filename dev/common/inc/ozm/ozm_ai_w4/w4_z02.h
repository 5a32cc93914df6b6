#pragma once

#include <ozm_ai_w4/AiFire.h>
#include <ozm_ai_w4/w4_live_action.h>

#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// Node 010 of zone 2: Dremmon's scene on the first visit.
class w4_z02_n010 : public w4_live_action {
public:
    static constexpr uint32_t kHotspots = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_dremmon_panel;
    ResPtr m_dremmon_panel_state;
    ResPtr m_hotSpots[kHotspots];
};

// The three big flowers of zone 2: each charges (frame 1 to its bent key
// frame at a random speed, its charging sound from a marker on), then spits
// a drop of fire (to the last frame at a fixed speed, a sound and one
// particle of the fire's system), over and over, each at its own pace. The
// flowers are a fire the hand's particle can be lit at.
class w4_z02_big_flowers : public AiFire {
public:
    static constexpr uint32_t kFlowers = 3;
    static constexpr uint32_t kSpitFps = 15;
    static constexpr const char* kMarkerName = "start_charging";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void OnFlowerVideoLastFrame(tavik::Resource* video, uint32_t flower);
    void OnFlowerMarker(tavik::Resource* video, tavik::VideoMarker* marker, uint32_t flower);

    bool IsCharging(uint32_t flower) const { return m_charging[flower]; }
    const OwnedVideoMarkers& GetMarkers() const { return m_markers; }

private:
    void Charge(uint32_t flower);

    OwnedVideoMarkers m_markers;
    uint32_t m_startChargingFrame = 130;
    ResPtr m_flower_panel[kFlowers];
    ResPtr m_flower_panel_state[kFlowers];
    ResPtr m_flower_panel_state_kf[kFlowers];
    bool m_charging[kFlowers] = {};
    uint32_t m_fpsMin = 3;
    uint32_t m_fpsMax = 25;
    ResPtr m_flowerChargingSound[kFlowers];
    ResPtr m_flowerSpittingSound;
};

// The small flowers of zone 2: one panel that fills at a random speed and
// empties at a fixed one, each filling in one of three variants of the
// video, drawn anew.
class w4_z02_small_flowers : public Ai {
public:
    static constexpr uint32_t kVariants = 3;
    // Start, middle and end key frames of a variant.
    static constexpr uint32_t kKeyFrames = 3;
    static constexpr uint32_t kEmptyFps = 15;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFlowerVideoLastFrame(tavik::Resource* video);

    bool IsFilling() const { return m_filling; }
    uint32_t GetVariant() const { return m_variant; }

private:
    void Fill();

    ResPtr m_flower_panel;
    ResPtr m_flower_panel_state;
    ResPtr m_flower_panel_state_kf[kVariants][kKeyFrames];
    bool m_filling = false;
    uint32_t m_variant = 0;
    uint32_t m_fpsMin = 3;
    uint32_t m_fpsMax = 25;
};

} // namespace ai
