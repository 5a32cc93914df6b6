#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The character's panel of node 200: her first-visit video, her
// second-visit video, idle loops after them and on later visits, and her
// loop once she is dead; the memory globe turns while the dream state is 0.
class w4_z06_n200 : public Ai {
public:
    enum Video : uint32_t {
        VIDEO_FIRST_VISIT = 0,
        VIDEO_IDLE = 1,
        VIDEO_SECOND_VISIT = 2,
        VIDEO_IDLE_AFTER_SECOND = 3,
        VIDEO_DEAD = 4,
        VIDEO_COUNT = 5,
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnFirstVisitEnd(tavik::Resource* video);
    void OnSecondVisitEnd(tavik::Resource* video);

    uint8_t GetVisitCount() const { return m_visitCount; }

private:
    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[VIDEO_COUNT];
    ResPtr m_hotSpots[2];
    ResPtr m_number_times_in_this_nodeVariable;
    ResPtr m_firstTimeInNodeVariable;
    ResPtr m_ilvanne_deadVariable;
    ResPtr m_dream_state_var;
    ResPtr m_memory_globe;
    ResPtr m_memory_globe_i;
    uint8_t m_visitCount = 0;
    bool m_firstTimeInNode = false;
    bool m_ilvanneDead = false;
};

// The other character's live-action appearance in node 230: on the first
// visit, once the bathysphere has exploded and the personality test is
// done, the video plays with the camera held on the panel and the node's
// hotspots shut.
class w4_z06_n230 : public Ai {
public:
    static constexpr uint32_t kHotspots = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnLiveActionEnd(tavik::Resource* video);

    float GetSavedMinPitch() const { return m_savedMinPitch; }

private:
    ResPtr m_first_time_n230;
    ResPtr m_bathysphereExplosion_variable;
    ResPtr m_personality_done;
    ResPtr m_corvath_panel;
    ResPtr m_corvath_panel_state;
    ResPtr m_hotSpots[kHotspots];
    float m_liveActionMinPitch = -4.0f;
    float m_savedMinPitch = 0.0f;
};

} // namespace ai
