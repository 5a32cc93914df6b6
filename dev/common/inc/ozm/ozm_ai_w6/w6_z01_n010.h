#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiUserControls;

// The node from which the player rides from world 6 into world 5: a click
// on the ride hotspot plays a voice-over; when it ends the node changes
// context, or first turns the view to the ride's panel and plays the ride's
// video on it, holding the view there until the video ends.
class w6_z01_n010 : public Ai {
public:
    static Ai* Create();

    w6_z01_n010() = default;
    w6_z01_n010(const w6_z01_n010& other);
    w6_z01_n010& operator=(const w6_z01_n010&) = delete;
    ~w6_z01_n010() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The orientation modifier holding the view on the panel; 0 for none.
    uint32_t GetViewLock() const { return m_viewLock; }

private:
    void OnClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnVoiceStop(tavik::Resource* sound);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnVideoLastFrame(tavik::Resource* video);
    // Lets go of the view, so that no modifier outlives the panel's video.
    void ReleaseViewLock();

    bool m_playRide = false;
    uint32_t m_worldToGo = 5;
    uint32_t m_zoneToGo = 1;
    uint32_t m_nodeToGo = 2;
    ResPtr m_joyrideIntro_panel;
    ResPtr m_joyrideIntro_panel_video;
    ResPtr m_oderinVoiceOver_Sound;
    ResPtr m_hotspotToRide;
    AiUserControls* m_userControls = nullptr;
    uint32_t m_viewLock = 0;
};

} // namespace ai
