#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A trap door dragged open along a cursor rail, its video following the
// rail: opened fully it leads on to another node; while its lock variable
// says it is barred it opens only a short way. Let go, it falls shut.
class w3_z02_n060 : public Ai {
public:
    static constexpr float kFallSpeed = 1.5f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsLocked() const { return m_locked; }

    void OnTrapHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnTrapRailReleased(tavik::Resource* rail, float position);
    void OnTrapRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);

private:
    ResPtr m_z02_n069_traplock;
    uint32_t m_trapDestW = 3;
    uint32_t m_trapDestZ = 2;
    uint32_t m_trapDestN = 200;
    ResPtr m_trapRail;
    ResPtr m_trapRailHotspot;
    ResPtr m_trapPanel;
    ResPtr m_trapPanelState;
    float m_lockedRailTravel = 0.2f;
    AiRailBindVideo m_railBindVideo;
    bool m_locked = false;
};

// The telescope's mask overlay hides while the picture device is open.
class w3_z02_n101 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnPictureDeviceOpened();
    void OnPictureDeviceClosed();

private:
    ResPtr m_telescope_wdg;
};

} // namespace ai
