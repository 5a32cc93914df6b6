#pragma once

#include <ozm_ai_w4/LiveActionStep.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// The shaman at node 10: where he stands, his live-action speech plays
// with the player held until it ends, and he leaves for the bell at
// node 20.
class w4_z03_n010 : public Ai {
public:
    static constexpr uint32_t kNormalPitchFrame = 1890;
    static constexpr const char* kMoveShamanBlock = "w4_z03_n010.moveshamantonode20";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnNormalPitch(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnShamanLeft(tavik::Resource* video);

    const w4::LiveActionStep& GetStep() const { return m_step; }

private:
    ResPtr m_shaman_panel;
    ResPtr m_shaman_panel_state;
    ResPtr m_hotSpots[2];
    ResPtr m_isShaman_n10;
    ResPtr m_ringBellAi;
    float m_liveActionMinPitch = -20.0f;
    ResPtr m_moveShamanBlock;
    w4::LiveActionStep m_step;
};

// The shaman at node 90: on the first visit his speech, the player given
// back the controls at its "NormalPicth" marker, then his idle loop; on
// later visits the loop alone; a bowl stands there once he has gone.
class w4_z03_n090 : public Ai {
public:
    static constexpr uint32_t kNormalPitchFrame = 1810;
    enum Video : uint32_t { VIDEO_SPEECH = 0, VIDEO_IDLE = 1 };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnNormalPitch(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnSpeechEnded(tavik::Resource* video);

    const w4::LiveActionStep& GetStep() const { return m_step; }

private:
    ResPtr m_shaman_panel[2];
    ResPtr m_shaman_panel_state[2];
    ResPtr m_hotSpot[3];
    ResPtr m_panelBol;
    ResPtr m_stateBol;
    float m_liveActionMinPitch = -16.8f;
    ResPtr m_is_shaman_n90;
    ResPtr m_is_shaman_first_time_n90;
    w4::LiveActionStep m_step;
};

// The entrance of a guide's temple, open only to the player whom the
// personality test gave to that guide.
class w4_z03_temple : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_testPersonalityDoneName;
    ResPtr m_testPersonalityVarName;
    ResPtr m_subNodeHotspot;
    int8_t m_guideAtNode = 0;
};

} // namespace ai
